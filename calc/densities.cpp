#include "calc/densities.h"

#include "calc/constants.h"
#include "calc/wasserdampf.h"

namespace calc {

double GasdichteAusNormdichte(double p_bar, double Z, double T_K, double rhoN_kgm3, double T0_K, double p0_bar)
{
    if (Z <= 0.0)
        Z = 1.0;
    return (p_bar / Z) / T_K * (T0_K / p0_bar) * rhoN_kgm3;
}

void DampfgehaltFlashing(double& Dichte, double& Dampfgehalt, double& Volumen, double p1_bar, double p2_bar,
                         double T1_K, double x1)
{
    DampfgehaltAusgang(p1_bar, p2_bar, -1.0, T1_K, x1, Dichte, Dampfgehalt, Volumen);
}

void DichtenNachMediumtyp(int t, double xF, double p1_bar, double p2_bar, double p0_bar, double T1_K,
                          double T0_K, double vD_m3kg, double Z, double x2, double& rho1, double& rho2,
                          double& rhoN)
{
    switch (t) {
    case 1:
    case 4:
        if (xF > 1.0) {
            // The outlet lies below the vapour pressure: a two-phase outlet.
            if (t == 4) {
                double dampfgehalt = 0.0;
                double volumen = 0.0;
                DampfgehaltFlashing(rho2, dampfgehalt, volumen, p1_bar, p2_bar, T1_K, 0.0);
            } else {
                rho2 = 1.0 / (vD_m3kg * x2 + (1.0 - x2) / rho1);
            }
        }
        break;
    case 2:
    case 5:
        rho1 = GasdichteAusNormdichte(p1_bar, Z, T1_K, rhoN, T0_K, p0_bar);
        rho2 = GasdichteAusNormdichte(p2_bar, 1.0, T1_K, rhoN, T0_K, p0_bar);
        break;
    case 3:
        // The library's own norm state here, not the caller's.
        rho1 = 1.0 / rho1;
        rhoN = kNormdruck_bar / kNormtemperatur_K * T1_K / p1_bar * rho1;
        rho2 = rho1 * p2_bar / (Z * p1_bar);
        break;
    case 6:
        rho1 = 1.0 / rho1;
        rhoN = 1000.0;
        rho2 = 1.0 / VolumenDampf(T1_K, p2_bar);
        break;
    default:
        break;
    }
}

} // namespace calc
