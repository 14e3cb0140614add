/*
 * Takes over three lists by move at construction and hands out a copy of one on each getter call,
 * so a caller can change what it receives without touching the set.
 */
#include "qvinstall_cppinstrset/InstrSet.h"

namespace install::cppinstrset {

InstrSet::InstrSet(std::vector<InstrSetEnvVariable> envVariables, std::vector<std::string> korvenPaths,
                   std::vector<std::string> javaClassPaths)
    : m_envVariables(std::move(envVariables)),
      m_korvenPaths(std::move(korvenPaths)),
      m_javaClassPaths(std::move(javaClassPaths)) {}

InstrSet::~InstrSet() = default;

// Iterators from two separate calls belong to different vectors and must not be paired; keep the
// returned list in a variable to loop over it.
std::vector<InstrSetEnvVariable> InstrSet::get_envVariables() const { return m_envVariables; }
std::vector<std::string> InstrSet::get_KorvenPaths() const { return m_korvenPaths; }
std::vector<std::string> InstrSet::get_JavaClassPaths() const { return m_javaClassPaths; }

}  // namespace install::cppinstrset
