#pragma once

namespace fnatlas {

struct BuiltinCheckContext;

/// qvToolboxLocation: the builtin's toolbox folder; empty for a namespace function, and only on the default
/// implementation while experimental features are off.
void handleToolboxLocationTag(const BuiltinCheckContext& context);

/// qvDocumented: whether the builtin is documented. Without the tag a default implementation gets the default
/// value (see isUndocumentedByDefault) and a suggestion to write it into the comment.
void handleDocumentedTag(const BuiltinCheckContext& context);

}  // namespace fnatlas
