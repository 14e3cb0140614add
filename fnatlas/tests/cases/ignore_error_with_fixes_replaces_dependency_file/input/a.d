a.fnatlas: a.cpp old.h
