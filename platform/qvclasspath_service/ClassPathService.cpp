/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "qvclasspath_service/ClassPathService.h"

ClassPathService::~ClassPathService() = default;
