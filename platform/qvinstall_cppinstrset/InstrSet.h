#pragma once

#include "qvinstall_cppinstrset/qvinstall_cppinstrset_export.h"

#include <string>
#include <vector>

/// Instruction sets: the installer's descriptions of other vendors' components.
namespace install::cppinstrset {

/// One environment variable that an instruction set declares.
struct QVINSTALL_CPPINSTRSET_EXPORT InstrSetEnvVariable {
  std::string name;
  std::string value;
  bool flag = false;
};

/// One installed instruction set: its environment variables, search-path folders and Java class-path
/// entries, each as the set declares it (placeholders not yet expanded).
class QVINSTALL_CPPINSTRSET_EXPORT InstrSet {
 public:
  InstrSet(std::vector<InstrSetEnvVariable> envVariables, std::vector<std::string> korvenPaths,
           std::vector<std::string> javaClassPaths);
  virtual ~InstrSet();

  /// The environment variables in the order the set gives them.
  virtual std::vector<InstrSetEnvVariable> get_envVariables() const;
  /// The folders for the product's search path.
  virtual std::vector<std::string> get_KorvenPaths() const;
  /// The Java class-path entries.
  virtual std::vector<std::string> get_JavaClassPaths() const;

 private:
  std::vector<InstrSetEnvVariable> m_envVariables;
  std::vector<std::string> m_korvenPaths;
  std::vector<std::string> m_javaClassPaths;
};

}  // namespace install::cppinstrset
