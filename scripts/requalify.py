#!/usr/bin/env python3
"""requalify.py PREFIX NAME[,NAME...] FILE...: rewrites each use of NAME in code
(not in comments, strings or after . -> ::) as PREFIX + NAME."""
import re, sys
prefix, names, files = sys.argv[1], sys.argv[2].split(','), sys.argv[3:]
word = re.compile(r'\b(' + '|'.join(map(re.escape, names)) + r')\b')
def rewrite_code(code):
    out, last = [], 0
    for m in word.finditer(code):
        before = code[:m.start()].rstrip()
        if before.endswith(('.', '->', '::')):
            continue
        out.append(code[last:m.start()]); out.append(prefix + m.group(1)); last = m.end()
    out.append(code[last:]); return ''.join(out)
tok = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|R"\((?:.|\n)*?\)"', re.S)
for f in files:
    s = open(f).read(); res, last = [], 0
    for m in tok.finditer(s):
        res.append(rewrite_code(s[last:m.start()])); res.append(m.group(0)); last = m.end()
    res.append(rewrite_code(s[last:])); t = ''.join(res)
    if t != s: open(f, 'w').write(t); print(f)
