#pragma once

#include <xercesc/framework/XMLGrammarPool.hpp>

namespace CalderWyn::addons::apps::detail {

/// The embedded manifest schema, compiled once per process on first use (thread-safe) into a locked grammar pool
/// that every serializer's parser shares. Throws `std::runtime_error` with the catalog text of
/// KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR when the schema does not load (the next call tries again).
xercesc::XMLGrammarPool& manifestGrammar();

}  // namespace CalderWyn::addons::apps::detail
