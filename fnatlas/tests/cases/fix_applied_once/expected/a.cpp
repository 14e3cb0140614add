// The comment of a class template member is read again for the explicit instantiation.
template <class T> struct A {
  /// @brief x
  void m() {}
};
template struct A<int>;
