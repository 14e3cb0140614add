#include "apps/appbundle/detail/ManifestGrammar.h"

#include <cstring>
#include <memory>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/schema/ComplexTypeInfo.hpp>
#include <xercesc/validators/schema/SchemaElementDecl.hpp>
#include <xercesc/validators/schema/SchemaGrammar.hpp>

#include "apps/appbundle/AppManifestSerializer.h"
#include "apps/appbundle/KvappBuiltinsMessages.h"
#include "apps/appbundle/detail/CatalogText.h"
#include "qvopcmodel/opcmodel.h"

namespace CalderWyn::addons::apps::detail {
namespace {

using namespace xercesc;
namespace msg = kvapp_builtins::kvapp_builtins;

// The library builds a type's content model on its first use and stores it in the shared grammar without a lock, so
// parsers on several threads would race for it. Building every model while the grammar has a single user leaves
// the parsers only reading it.
void buildContentModels(SchemaGrammar& grammar) {
  if (RefHashTableOf<ComplexTypeInfo>* types = grammar.getComplexTypeRegistry()) {
    RefHashTableOfEnumerator<ComplexTypeInfo> typeEnumerator(types);
    while (typeEnumerator.hasMoreElements()) {
      typeEnumerator.nextElement().getContentModel();
    }
  }
  RefHash3KeysIdPoolEnumerator<SchemaElementDecl> elementEnumerator = grammar.getElemEnumerator();
  while (elementEnumerator.hasMoreElements()) {
    if (ComplexTypeInfo* type = elementEnumerator.nextElement().getComplexTypeInfo()) {
      type->getContentModel();
    }
  }
}

std::unique_ptr<XMLGrammarPool> compileSchema() {
  auto pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
  struct ParserRelease {
    void operator()(DOMLSParser* parser) const { parser->release(); }
  };
  const std::unique_ptr<DOMLSParser, ParserRelease> parser(opc::model::XercesHelper::createParser(pool.get()));
  const char* const schema = AppManifestSerializer::SCHEMA;
  Wrapper4InputSource schemaInput(
      new MemBufInputSource(reinterpret_cast<const XMLByte*>(schema), std::strlen(schema), u"appProperties.xsd", false),
      true);
  DOMConfiguration* config = parser->getDomConfig();
  config->setParameter(XMLUni::fgDOMValidate, true);
  config->setParameter(XMLUni::fgXercesUseCachedGrammarInParse, true);
  config->setParameter(XMLUni::fgXercesSchema, true);
  opc::model::XercesErrorHandler handler;
  config->setParameter(XMLUni::fgDOMErrorHandler, &handler);
  Grammar* grammar = nullptr;
  try {
    grammar = parser->loadGrammar(&schemaInput, Grammar::SchemaGrammarType, true);
    handler.raiseIfError();
  } catch (const opc::model::InvalidXMLDocument&) {
    grammar = nullptr;
  }
  config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<const void*>(nullptr));
  if (grammar == nullptr) {
    throwCatalogError(msg::KVAPP_BUILTINS_XML_READ_INTERNAL_ERROR());
  }
  buildContentModels(*static_cast<SchemaGrammar*>(grammar));
  // Locked, the pool is read only and may be used by parsers on several threads at once.
  pool->lockPool();
  return pool;
}

// Keeps the XML library initialised for as long as the compiled grammar lives.
struct CompiledGrammar {
  opc::model::XercesGuard xercesGuard;
  std::unique_ptr<XMLGrammarPool> pool = compileSchema();
};

}  // namespace

XMLGrammarPool& manifestGrammar() {
  static const CompiledGrammar grammar;
  return *grammar.pool;
}

}  // namespace CalderWyn::addons::apps::detail
