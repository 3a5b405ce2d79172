#pragma once

namespace nemosa {

/// Shows the application-starting cursor while a data request runs (installs the request hook).
void InstallBusyCursor();

} // namespace nemosa
