#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <boost/exception/info.hpp>

#include "installer/pkgtools/ErrorCode.h"
#include "installer/pkgtools/pkgtools_export.h"
#include "qvfoundation_exception/Exception.h"

namespace install::kpm {

/// Error-information tags of `Exception`.
struct ErrorCodeTag;
struct ProductListTag;
struct ReleaseTag;
struct OptionNameTag;
struct PathTag;
struct ReasonTag;

/// The package manager's failure report: an `ErrorCode` with the products, release, option name, folder and
/// reason its message needs. Log and telemetry texts are answered from the error table by code.
/// Copies share their stored values (Boost.Exception's holder); use an exception and its copies on one thread.
class PKGTOOLS_EXPORT Exception
    : public foundation::core::except::Exception<foundation::core::except::IInternalException, std::exception> {
 public:
  /// An exception for `code` without details.
  explicit Exception(ErrorCode code);
  /// An exception for `code` concerning the products named in `productList`.
  Exception(ErrorCode code, std::vector<std::u16string> productList);
  /// An exception for `code` concerning `productList` in `release` (stored also when empty).
  Exception(ErrorCode code, std::vector<std::u16string> productList, const std::u16string& release);
  /// An exception for `code` concerning the folder or file `path`.
  Exception(ErrorCode code, const std::u16string& path);
  /// An exception for `code` concerning the option `optionName`.
  Exception(ErrorCode code, std::string optionName);

  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  ~Exception() noexcept override;

  /// A copy of this exception on the heap, of dynamic type `Exception`; the caller owns it. Declared with the
  /// clone interface's own return type, so the override takes the interface's slot and adds none.
  const boost::exception_detail::clone_base* clone() const override;
  /// Throws a copy of this exception.
  [[noreturn]] void rethrow() const override;
  /// Always "install::kpm::Exception".
  const char* what() const noexcept override;

  /// The failure.
  ErrorCode getErrorCode() const;
  /// The products concerned, in the caller's order.
  std::vector<std::u16string> getProductList() const;
  /// The release concerned, if one was given.
  std::optional<std::u16string> getRelease() const;
  /// The option concerned; empty when none.
  std::string getOptionName() const;
  /// The folder or file concerned; empty when none.
  std::u16string getPath() const;
  /// The reason for logs and telemetry; empty until `setReason`.
  std::string getReason() const;
  /// Replaces the reason; seen by every copy that shares the stored values.
  void setReason(const std::string& reason);

  /// Log text of the code ("KPM unknown exception" for a code without a table row).
  std::string getPrimaryErrorMessage() const;
  /// Second log text of the code (empty).
  std::string getSecondaryErrorMessage() const;
  /// Telemetry error code of the code as decimal digits ("3600" for a code without a table row).
  std::string getTELQErrorCode() const;
  /// Exit status belonging to the code (-2 for a code without a table row).
  int getTELQExitStatusCode() const;

 private:
  Exception(ErrorCode code, std::vector<std::u16string> productList, std::optional<std::u16string> release,
            std::string optionName, std::u16string path);
};

}  // namespace install::kpm
