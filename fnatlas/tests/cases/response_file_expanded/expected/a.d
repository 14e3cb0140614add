a.fnatlas: \
  a.cpp \
  inc/r.h
