# qv_link_static(TARGET): links a console tool static when the toolchain can.
# A tool that runs for a few milliseconds spends most of them starting; linked
# static it maps no shared libraries and resolves no symbols at start. Not with
# the sanitizers or the fuzzer, whose runtimes are shared, and not with
# QV_STATIC_TOOLS off (the Debian package: a static tool would miss the
# distribution's library fixes).
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

function(qv_link_static target)
  if(QV_SANITIZE OR QV_FUZZ OR NOT QV_STATIC_TOOLS)
    return()
  endif()
  if(NOT DEFINED QV_STATIC_LINK_WORKS)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static)
    check_cxx_source_compiles(
      "#include <string>\nint main() { return std::string(\"x\").size() == 1 ? 0 : 1; }"
      QV_STATIC_LINK_WORKS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
  endif()
  if(QV_STATIC_LINK_WORKS)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
