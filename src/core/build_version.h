#pragma once

#include <QString>

namespace quorvi {

// The project version, "+" and the short commit id of the build ("0.1.0+1a2b3c4").
QString buildVersion();

// The account service's base URL fixed at build time by the CMake setting QUORVI_API_BASE_URL (an
// https URL whose path ends in "/api").
QString builtInApiBaseUrl();

// The base URL the client talks to: the one given on the command line for this run (see
// ClientOptions), otherwise the built-in one.
QString defaultApiBaseUrl();
void setApiBaseUrlOverride(const QString &url);

} // namespace quorvi
