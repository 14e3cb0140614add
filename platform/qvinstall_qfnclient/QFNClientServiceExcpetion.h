#pragma once

#include "qvinstall_qfnclient/qvinstall_qfnclient_export.h"

#include <string>

#include "qvinstall_webserviceclientcore/WebServiceClientCoreException.h"

namespace install::qfnclient {

/// The QFN web service answered with an error: the service's own error code and message besides the HTTP ones.
class QVINSTALL_QFNCLIENT_EXPORT QFNClientServiceExcpetion : public install::webserviceclientcore::WSServiceException {
 public:
  QFNClientServiceExcpetion(std::string what, std::string httpResponseCode, std::string errorResponseBody,
                            std::string errorCode, std::string errorMessage)
      : WSServiceException(std::move(what), std::move(httpResponseCode), std::move(errorResponseBody)),
        m_errorCode(std::move(errorCode)),
        m_errorMessage(std::move(errorMessage)) {}
  ~QFNClientServiceExcpetion() override;

  /// The service's error code.
  std::string getErrorCode() const { return m_errorCode; }
  /// The service's error message.
  std::string getErrorMessage() const { return m_errorMessage; }

 private:
  std::string m_errorCode;
  std::string m_errorMessage;
};

}  // namespace install::qfnclient
