# Writes every character of FILES into OUT, for the font cutter: -DOUT=... -DFILES=a;b;c
set(_all "")
foreach(_f IN LISTS FILES)
  file(READ ${_f} _text)
  string(APPEND _all "${_text}")
endforeach()
file(WRITE ${OUT} "${_all}")
