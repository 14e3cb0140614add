/*
 * Defines the destructors of the processor's exceptions out of line. The two specific types derive
 * from InstrsetProcessorException, so a handler for that type catches them too.
 */
#include "qvinstall_cppinstrset_processor/InstrsetProcessorException.h"

namespace install::cppinstrset::processor {

InstrsetProcessorException::~InstrsetProcessorException() = default;
InstrSetProcessor3PInstrSetExtractException::~InstrSetProcessor3PInstrSetExtractException() = default;
InstrsetProcessorChecksumMismatchException::~InstrsetProcessorChecksumMismatchException() = default;

}  // namespace install::cppinstrset::processor
