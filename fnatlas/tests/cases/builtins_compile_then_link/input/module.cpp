#define KORVEN_NAMESPACE_FUNCTION_REG(...)

class Klm_file;
class Kdispatcher;
namespace fl {
typedef unsigned char uchar;
}

namespace demo {

/// Prepares the module's tables once per QVZ instance.
/// @qvModuleInitialize PerQVZ
/// @qvDispatcherLoadModulePostInitRc demo/init.rc
void initializeDemo() {}

/// Frees what initializeDemo prepared.
/// @qvModuleTerminate
void terminateDemo() {}

/// Opens demo files for the dispatcher.
/// @qvDispatcherExtension demo
/// @qvDispatcherExtensionPrecedence 2
Klm_file* openDemo(Kdispatcher* dispatcher, const fl::uchar* name) { return nullptr; }

}  // namespace demo

KORVEN_NAMESPACE_FUNCTION_REG("demo.tools.version", scope=Public)
