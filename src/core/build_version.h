#pragma once

#include <QString>

namespace quorvi {

// The project version, "+" and the short commit id of the build ("0.1.0+1a2b3c4").
QString buildVersion();

// The account service's default base URL (an https URL whose path ends in "/api"), fixed at build
// time by the CMake setting QUORVI_API_BASE_URL.
QString defaultApiBaseUrl();

} // namespace quorvi
