/*
 * Anchors the exception interfaces' destructors in one library and supplies the default text
 * conversions, through which 8-bit text is read as UTF-8.
 */
#include "qvfoundation_exception/Exception.h"

#include "qvi18n/i18n.h"

namespace foundation::core::except {

IException::~IException() noexcept = default;

std::u16string IException::convert_str(const std::u16string& text) const { return text; }

std::u16string IException::convert_str(const std::string& text) const { return fl::i18n::utf8_to_ustring(text); }

IInternalException::~IInternalException() noexcept = default;

}  // namespace foundation::core::except
