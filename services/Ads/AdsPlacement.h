#pragma once

namespace Game {

// Where an ad was asked for. Carried by every show request; no rule reads it yet.
enum class AdsPlacement { Unset = 0 };

}  // namespace Game
