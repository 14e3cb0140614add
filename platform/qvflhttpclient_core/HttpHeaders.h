#pragma once

#include "qvflhttpclient_core/qvflhttpclient_core_export.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

/// Request pieces of the product's HTTP client.
namespace foundation::httpclient_core {

/// An ordered collection of HTTP request headers, each a name and a value (8-bit texts).
class QVFLHTTPCLIENT_CORE_EXPORT HttpHeaders {
 public:
  using Header = std::pair<std::string, std::string>;

  /// No headers.
  HttpHeaders() = default;
  /// The headers in the order given.
  HttpHeaders(std::initializer_list<Header> headers);

  /// Appends one header.
  void add(std::string name, std::string value);

  /// The headers in the order they were given.
  const std::vector<Header>& entries() const noexcept { return m_headers; }

 private:
  std::vector<Header> m_headers;
};

}  // namespace foundation::httpclient_core
