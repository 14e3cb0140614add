#pragma once

#include "qvinstall_webserviceclientcore/qvinstall_webserviceclientcore_export.h"

#include <stdexcept>
#include <string>

namespace install::webserviceclientcore {

/// A failure of the web-service client.
class QVINSTALL_WEBSERVICECLIENTCORE_EXPORT WebServiceClientCoreException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~WebServiceClientCoreException() override;
};

/// A web service answered with an error: its HTTP response code and body, both as text.
class QVINSTALL_WEBSERVICECLIENTCORE_EXPORT WSServiceException : public WebServiceClientCoreException {
 public:
  WSServiceException(std::string what, std::string httpResponseCode, std::string errorResponseBody)
      : WebServiceClientCoreException(what),
        m_httpResponseCode(std::move(httpResponseCode)),
        m_errorResponseBody(std::move(errorResponseBody)) {}
  ~WSServiceException() override;

  /// The HTTP response code, for example "503".
  std::string httpResponseCode() const { return m_httpResponseCode; }
  /// The body of the error response.
  std::string errorResponseBody() const { return m_errorResponseBody; }

 private:
  std::string m_httpResponseCode;
  std::string m_errorResponseBody;
};

}  // namespace install::webserviceclientcore
