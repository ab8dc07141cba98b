#pragma once

#include "geciskurali.h"

#include <optional>

class HazirSorgular;

// Reads every fact the decision of `okuma` may need in one statement (one round trip).
// Nothing on a database error (the error is in the connection's lastError()).
std::optional<GecisBilgileri> gecisBilgileriniOku(HazirSorgular &sorgular, const Okuma &okuma);
