#pragma once

#include "qvinstall_telq/qvinstall_telq_export.h"

#include <functional>
#include <variant>

#include "qvfoundation_json/Value.h"

namespace install::telq {

/// Keys of error records.
enum class ErrorDataKey : int {};
/// Keys of product data.
enum class ProductDataKey : int {};
/// Keys of session data.
enum class SessionDataKey : int { RequestedUpdateLevel = 75 };
/// Keys of graphics-card data.
enum class GpuDataKey : int {};
/// Keys of instruction-set data.
enum class InstructionSetDataKey : int {};

/// One telemetry key of any of the key families.
using DataKey = std::variant<ErrorDataKey, ProductDataKey, SessionDataKey, GpuDataKey, InstructionSetDataKey>;

/// A diagnostics record of the installer's usage telemetry.
class QVINSTALL_TELQ_EXPORT DiagnosticsData {
 public:
  /// Adds one diagnostics value under `key` to the usage telemetry.
  void add(const DataKey& key, const foundation::json::Value& value);
};

/// Receives every value handed to `DiagnosticsData::add`; the test hook of this library.
using DiagnosticsSink = std::function<void(const DataKey& key, const foundation::json::Value& value)>;

/// Installs `sink` (an empty function removes it); returns the previous sink. Not synchronised with `add`.
QVINSTALL_TELQ_EXPORT DiagnosticsSink setDiagnosticsSink(DiagnosticsSink sink);

}  // namespace install::telq
