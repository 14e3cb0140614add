#pragma once

/// Marks the classes that libprogressmeter exports to the installer.
#define PROGRESS_METER_EXPORT __attribute__((visibility("default")))
