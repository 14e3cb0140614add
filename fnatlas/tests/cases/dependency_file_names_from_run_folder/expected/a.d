a.fnatlas: \
  src/a.cpp \
  src/h.h \
  src/inc/i.h \
  src/../top.h
