/*
 * Runs the class-path service for the product root, with the same work behind both directions:
 * execute and undo differ only in the log texts they pass to a shared helper. That helper calls
 * back into the command's virtual invokeClassPathService, which starts the bundle, looks up the
 * service and hands it the root. Failures travel as exceptions up to the helper, which turns them
 * into one log line.
 */
#include "registration/commands/GenerateJavaClassPath.h"

#include <stdexcept>

#include "registration/commands/detail/MicroServiceBundle.h"
#include "registration/commands/detail/ServiceLookup.h"
#include "registration/commands/detail/StepLines.h"
#include "qvclasspath_service/ClassPathService.h"
#include "qvi18n/i18n.h"
#include "qvinstall_cpputil/cpputil.h"

namespace registration::commands {
namespace {

// The log texts of one direction; each is followed by the product root.
struct DirectionTexts {
  detail::StepTexts step;
  const char16_t* failure;
};

constexpr DirectionTexts kGenerate{{u"Generating Java class path for ", u"Successfully generated Java class path for "},
                                   u"Failed to generate Java classpath for "};
constexpr DirectionTexts kRegenerate{
    {u"Regenerating Java class path for ", u"Successfully regenerated Java class path for "},
    u"Failed to regenerate Java classpath for "};

// Calls the service step through the command object, so an override in a derived class is the one
// that runs. An exception skips the success text and is logged as the failure text, the product
// root and the error's own message; only exceptions derived from std::exception are caught.
void generateLogged(const GenerateJavaClassPath& command, const registration::utility::Options& options,
                    const DirectionTexts& texts) {
  try {
    detail::runBetweenStepLines(detail::logTo(command), texts.step, options.getKORVENRoot(),
                                [&command] { command.invokeClassPathService(); });
  } catch (const std::exception& error) {
    command.log_message(texts.failure + options.getKORVENRoot() + u". Error: " + fl::i18n::to_ustring(error.what()));
  }
}

}  // namespace

GenerateJavaClassPath::GenerateJavaClassPath(const registration::utility::Options& options) : m_options(options) {}

GenerateJavaClassPath::~GenerateJavaClassPath() = default;

void GenerateJavaClassPath::execute() const { generateLogged(*this, m_options, kGenerate); }

void GenerateJavaClassPath::undo() const { generateLogged(*this, m_options, kRegenerate); }

void GenerateJavaClassPath::log_message(const std::u16string& message) const {
  install::cpputil::logger::append_message(message);
}

void GenerateJavaClassPath::invokeClassPathService() const {
  // The bundle has to be started before the lookup on the next line, since that is what makes its
  // service available.
  detail::installAndStartMicroServiceBundle(m_options, u"classpath_services");
  const std::shared_ptr<ClassPathService> service = foundation::cppmicroservices::getService<ClassPathService>();
  if (!service) {
    // Reported as a failure: a missing service must not end in the success line.
    throw std::runtime_error("No ClassPathService is registered");
  }
  service->generateClassPath(m_options.getKORVENRoot());
}

}  // namespace registration::commands
