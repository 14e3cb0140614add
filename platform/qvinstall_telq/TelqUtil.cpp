/*
 * Appends each error record to a list in memory, in call order; repeated errors are kept as
 * separate records.
 */
#include "qvinstall_telq/TelqUtil.h"

namespace install::telq {

TelqUtil::~TelqUtil() = default;

void TelqUtil::collectErrorInfo(const std::string& errorCode, const std::string& message, const std::string& details,
                                const std::string& location) {
  m_errors.push_back(ErrorInfo{errorCode, message, details, location});
}

}  // namespace install::telq
