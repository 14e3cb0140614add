a.fnatlas: \
  src/a.cpp
