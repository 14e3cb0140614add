/*
 * Stores headers in insertion order; adding a name that is already present appends a second entry
 * instead of replacing the first.
 */
#include "qvflhttpclient_core/HttpHeaders.h"

namespace foundation::httpclient_core {

HttpHeaders::HttpHeaders(std::initializer_list<Header> headers) : m_headers(headers) {}

void HttpHeaders::add(std::string name, std::string value) {
  m_headers.emplace_back(std::move(name), std::move(value));
}

}  // namespace foundation::httpclient_core
