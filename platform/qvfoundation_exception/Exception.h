#pragma once

#include "qvfoundation_exception/qvfoundation_exception_export.h"

#include <exception>
#include <string>

#include <boost/exception/exception.hpp>

// Exception types must keep one identity in every library that throws or catches them.
#define QV_FOUNDATION_EXCEPTION_VISIBLE __attribute__((visibility("default")))

namespace foundation::core::except {

/// Root of the foundation exception interfaces: Boost.Exception's error information and clone interface,
/// a text in 8 bits and in UTF-16.
class QVFOUNDATION_EXCEPTION_EXPORT IException : public virtual boost::exception_detail::clone_base,
                                                 public virtual boost::exception {
 public:
  ~IException() noexcept override;

  /// The exception's 8-bit description.
  virtual const char* what() const noexcept = 0;

  /// Returns the UTF-16 text unchanged.
  virtual std::u16string convert_str(const std::u16string& text) const;

  /// Converts UTF-8 text to UTF-16.
  virtual std::u16string convert_str(const std::string& text) const;

  /// The exception's description as UTF-16 text.
  virtual std::u16string ToUstringImpl() const = 0;
};

/// Marker interface of exceptions raised for internal failures.
class QVFOUNDATION_EXCEPTION_EXPORT IInternalException : public IException {
 public:
  ~IInternalException() noexcept override;
};

/// Joins a foundation interface with a standard exception base; the standard base's own text is the UTF-16 text.
template <typename Interface, typename StdBase>
class QV_FOUNDATION_EXCEPTION_VISIBLE Exception : public Interface, public StdBase {
 public:
  ~Exception() noexcept override = default;

  /// The standard base's description; answers both interfaces.
  const char* what() const noexcept override { return StdBase::what(); }

  std::u16string ToUstringImpl() const override { return this->convert_str(std::string(StdBase::what())); }

 protected:
  Exception() = default;
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
};

}  // namespace foundation::core::except
