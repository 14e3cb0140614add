a.fnatlas: \
  a.cpp \
  @DIR@/probe.h \
  @DIR@/data.bin
