a.fnatlas: \
  a.cpp
