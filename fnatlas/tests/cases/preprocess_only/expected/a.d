a.fnatlas: \
  a.cpp \
  @DIR@/a.h
