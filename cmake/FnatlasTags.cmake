# The doxygen tags fnatlas reads; every compilation database it uses declares each as a comment block command.
set(FNATLAS_TAGS
  qvBuiltinFunction qvClassName qvCapability qvDispatcherExtension qvDispatcherExtensionPrecedence
  qvDispatcherExtensionCanBeMethod qvDispatcherLoadModulePostInitRc qvDocumented qvDoesNotCallKORVEN
  qvDoesNotRaiseWarnings qvDominantClass qvFCtrlState qvIsElementWise qvOzkIndexingFunction qvModuleInitialize
  qvModuleTerminate qvMultiQVZLibrary qvMultiQVZSuitable qvNargin qvNargout qvSignatureMatch qvToolboxLocation
  qvTParam qvPackageName qvFeatureControl qvVisibilityInPackage)
list(TRANSFORM FNATLAS_TAGS PREPEND "-fcomment-block-commands=" OUTPUT_VARIABLE _fnatlas_tag_flags)
list(JOIN _fnatlas_tag_flags " " FNATLAS_TAG_COMMAND_FLAGS)
