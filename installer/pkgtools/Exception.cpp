/*
 * Implements the package manager's exception on top of Boost.Exception's attached values. The
 * public constructors all lead to one private constructor that attaches six tagged values, and the
 * getters read them back as copies. Message and telemetry texts are not stored: they are looked up
 * by error code at each call.
 */
#include "installer/pkgtools/Exception.h"

#include <utility>

#include <boost/exception/get_error_info.hpp>

#include "installer/pkgtools/detail/ErrorDetails.h"

namespace install::kpm {
namespace {

using ErrorCodeInfo = boost::error_info<ErrorCodeTag, ErrorCode>;
using ProductListInfo = boost::error_info<ProductListTag, std::vector<std::u16string>>;
using ReleaseInfo = boost::error_info<ReleaseTag, std::optional<std::u16string>>;
using OptionNameInfo = boost::error_info<OptionNameTag, std::string>;
using PathInfo = boost::error_info<PathTag, std::u16string>;
using ReasonInfo = boost::error_info<ReasonTag, std::string>;

// Every constructor stores all six values, so a stored value is always found.
template <typename Info>
const typename Info::value_type& storedValue(const Exception& e) {
  // get_error_info returns a null pointer for a value that was never attached, so this dereference
  // relies on the private constructor attaching all six. A new value kind must be added there
  // before it gets a getter.
  return *boost::get_error_info<Info>(e);
}

}  // namespace

// Values are keyed by their tagged type, which is why the option name and the reason, both
// std::string, do not overwrite each other. Details that do not apply are attached as empty
// values, not left out.
Exception::Exception(ErrorCode code, std::vector<std::u16string> productList, std::optional<std::u16string> release,
                     std::string optionName, std::u16string path) {
  *this << ErrorCodeInfo(code) << ProductListInfo(std::move(productList)) << ReleaseInfo(std::move(release))
        << OptionNameInfo(std::move(optionName)) << PathInfo(std::move(path)) << ReasonInfo(std::string());
}

Exception::Exception(ErrorCode code) : Exception(code, std::vector<std::u16string>()) {}

Exception::Exception(ErrorCode code, std::vector<std::u16string> productList)
    : Exception(code, std::move(productList), std::nullopt, std::string(), std::u16string()) {}

// Wrapping the release in an optional keeps an empty string distinct from no release: u"" yields a
// filled optional, while the overload without a release yields nullopt.
Exception::Exception(ErrorCode code, std::vector<std::u16string> productList, const std::u16string& release)
    : Exception(code, std::move(productList), std::optional<std::u16string>(release), std::string(), std::u16string()) {
}

Exception::Exception(ErrorCode code, const std::u16string& path)
    : Exception(code, std::vector<std::u16string>(), std::nullopt, std::string(), path) {}

// The string type alone separates this overload from the path one: a narrow string is an option
// name, a UTF-16 string a path.
Exception::Exception(ErrorCode code, std::string optionName)
    : Exception(code, std::vector<std::u16string>(), std::nullopt, std::move(optionName), std::u16string()) {}

Exception::~Exception() noexcept = default;

const boost::exception_detail::clone_base* Exception::clone() const { return new Exception(*this); }

// Throws by static type, so a class derived from Exception has to override this and clone or lose
// its derived part.
void Exception::rethrow() const { throw *this; }

const char* Exception::what() const noexcept { return "install::kpm::Exception"; }

ErrorCode Exception::getErrorCode() const { return storedValue<ErrorCodeInfo>(*this); }

std::vector<std::u16string> Exception::getProductList() const { return storedValue<ProductListInfo>(*this); }

std::optional<std::u16string> Exception::getRelease() const { return storedValue<ReleaseInfo>(*this); }

std::string Exception::getOptionName() const { return storedValue<OptionNameInfo>(*this); }

std::u16string Exception::getPath() const { return storedValue<PathInfo>(*this); }

std::string Exception::getReason() const { return storedValue<ReasonInfo>(*this); }

// Attaching a value under a tag that is already present replaces the old one, here the empty
// reason from construction.
void Exception::setReason(const std::string& reason) { *this << ReasonInfo(reason); }

// This and the three lookups below depend on the code alone; products, path and reason do not
// influence them.
std::string Exception::getPrimaryErrorMessage() const {
  return detail::lookupErrorDetails(getErrorCode()).primaryErrorMessage;
}

std::string Exception::getSecondaryErrorMessage() const {
  return detail::lookupErrorDetails(getErrorCode()).secondaryErrorMessage;
}

std::string Exception::getTELQErrorCode() const { return detail::lookupErrorDetails(getErrorCode()).telqErrorCode; }

int Exception::getTELQExitStatusCode() const { return detail::lookupErrorDetails(getErrorCode()).telqExitStatusCode; }

}  // namespace install::kpm
