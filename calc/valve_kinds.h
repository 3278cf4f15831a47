#pragma once
// Valve kinds (Ventilart) as the caller codes them, and the groups of kinds
// that share a rule. The groups are not nested the same way everywhere:
// kind 0 and the micro-flow valve go with the globe valves for some rules
// and not for others, so every rule names the group it means.

namespace calc::ventilart {

// No kind of its own: the caller's FL, xT and Fd are kept. Every repeat
// pass of a case arrives as kind 0, its real kind then being the travel kind.
inline constexpr int Keine = 0;
inline constexpr int Hubventil = 1;         // globe valve, first plug type
inline constexpr int HubventilKegel2 = 2;   // globe valve, second plug type
inline constexpr int Drehkegel = 3;         // eccentric rotary plug valve
inline constexpr int Segmentkugel = 4;      // segmented ball valve
inline constexpr int Klappe = 5;            // butterfly valve
inline constexpr int HubventilWeitere = 6;  // globe valve of a further type
inline constexpr int Kleinstmengen = 7;     // micro-flow valve
// 10 to 17: self-operated regulators and further globe-type kinds. 8, 9
// and every kind above 17 have no rules of their own.
inline constexpr int SelbsttaetigVon = 10;
inline constexpr int SelbsttaetigBis = 17;

constexpr bool istSelbsttaetig(int k)
{
    return k >= SelbsttaetigVon && k <= SelbsttaetigBis;
}

// The globe kinds with the fitted FL and xT over the relative Kv, without
// the micro-flow valve (its own constants).
constexpr bool istHubventil(int k)
{
    return k == Hubventil || k == HubventilKegel2 || k == HubventilWeitere || istSelbsttaetig(k);
}

// The globe kinds with the micro-flow valve: the valves whose gas noise
// takes the globe-valve coefficients.
constexpr bool istHubventilOderKleinstmengen(int k)
{
    return istHubventil(k) || k == Kleinstmengen;
}

// Every kind handled by the globe-valve rule where kind 0 has no rule of its
// own: the travel over the inherent characteristic and the cavitation limit
// with its differential-pressure thresholds.
constexpr bool folgtHubventilRegel(int k)
{
    return k == Keine || istHubventilOderKleinstmengen(k);
}

} // namespace calc::ventilart
