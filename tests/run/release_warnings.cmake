# Compiles sources as the run command's Release build does (-O3), with
# warnings as errors: GCC's optimiser reports some faults (and some false
# ones) only there, and the run command builds without warnings.
#   cmake -DCOMPILE_COMMANDS=<build>/compile_commands.json -DSOURCES="a.cpp;b.cpp"
#         -P release_warnings.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${COMPILE_COMMANDS}" json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(failed 0)
foreach(source IN LISTS SOURCES)
  set(command "")
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    if(file MATCHES "/${source}$")
      string(JSON command GET "${json}" ${i} command)
      string(JSON directory GET "${json}" ${i} directory)
      break()
    endif()
  endforeach()
  if(command STREQUAL "")
    message(SEND_ERROR "${source}: not in ${COMPILE_COMMANDS}")
    set(failed 1)
    continue()
  endif()
  # The Release flags in place of the build's own (optimisation, debugging
  # and sanitizer options); the object goes nowhere.
  string(REGEX REPLACE " -(O[0-3sg]?|g|DNDEBUG|fsanitize=[^ ]+|fno-sanitize-recover=[^ ]+|fno-omit-frame-pointer)( |$)"
                       " " command "${command}")
  string(REGEX REPLACE " -(O[0-3sg]?|g|DNDEBUG|fsanitize=[^ ]+|fno-sanitize-recover=[^ ]+|fno-omit-frame-pointer)( |$)"
                       " " command "${command}")
  string(REGEX REPLACE " -o [^ ]+" " -o /dev/null" command "${command}")
  string(REGEX REPLACE " -MD -MT [^ ]+ -MF [^ ]+" "" command "${command}")
  separate_arguments(args UNIX_COMMAND "${command} -O3 -DNDEBUG -Werror")
  execute_process(COMMAND ${args} WORKING_DIRECTORY "${directory}" RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${source} does not compile without warnings at -O3:\n${err}")
    set(failed 1)
  else()
    message(STATUS "${source}: no warnings at -O3")
  endif()
endforeach()
