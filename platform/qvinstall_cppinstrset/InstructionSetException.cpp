/*
 * Defines the destructors of the three exception types out of line, which gives their type
 * information one home in this library.
 */
#include "qvinstall_cppinstrset/InstructionSetException.h"

namespace install::cppinstrset {

InstructionSetExtractException::~InstructionSetExtractException() = default;
InstructionSetDownloadException::~InstructionSetDownloadException() = default;
InstructionSetInterruptedException::~InstructionSetInterruptedException() = default;

}  // namespace install::cppinstrset
