a.fnatlas: \
  a.cpp \
  t1/h.h \
  t2/h.h
