#pragma once
// Valve coefficients by valve kind: liquid pressure recovery factor FL,
// pressure differential ratio factor xT, valve style modifier Fd and seat
// bore. The library has no catalog; these are the empirical fits and tables
// of the maker's valve kinds.
//
// The valve kinds are those of calc/valve_kinds.h; kind 0 (a repeat pass),
// 8, 9 and kinds above 17 keep the caller's values.

namespace calc {

// FL, xT and the flow-divider factor Fst for kind k at the current Kv.
// FL, Fst, KvNenn (m3/h, 0: computed from DN) and xT are written where the
// kind's rule writes them. FTC: 1 flow tends to close, 0 to open; other
// values leave the fit at zero, so FL (and the globe xT) become 0.
// KvRelativ in percent, DN and seat bore s in mm, Kv and Kvs in m3/h.
void FLundXT(double& FL, double& Fst, double& KvNenn, double& xT, int FTC, int DrehGeraeuschStufe,
             int Stroemungsteiler, int DrehKennlinienArt, int k, double KvRelativ, double DN_mm, double Kv,
             double Kvs, double ElementKennzahl, double s_mm);

// Valve style modifier Fd of kind k at KvRelativ (percent); kinds without
// a rule keep a value in (0, 1], else 1.0.
void FdBestimmen(double& Fd, int k, int FTC, double KvRelativ, double Kv, double s_mm, double FL);

// Seat bore in mm from the kind, the nominal size DN and Kvs (m3/h).
// The cell first receives DN, then the kind's value when Kvs > 0.
void SitzbohrungBestimmen(int k, double DN_mm, double Kvs, double& Sitzbohrung_mm);

// Kv (m3/h) of the noise-reduction element of an eccentric rotary plug
// valve of size DN with element number n: loss coefficient 0.27 (n + 1).
double KvDrosselelement(double DN_mm, double ElementKennzahl);

} // namespace calc
