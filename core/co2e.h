#pragma once

namespace kestran {

// The gases an emission is given in.
enum class Gas { CO2, CH4, N2O };

// The warming potentials that weigh methane and nitrous oxide as CO2: an amount of a gas times
// its factor is its CO2-equivalent.
struct Gwp {
    int ch4 = 0;
    int n2o = 0;

    int factor(Gas gas) const { return gas == Gas::CH4 ? ch4 : gas == Gas::N2O ? n2o : 1; }
    double co2e(Gas gas, double amount) const { return amount * factor(gas); }
    double co2e(double co2, double ch4_amount, double n2o_amount) const {
        return co2 + co2e(Gas::CH4, ch4_amount) + co2e(Gas::N2O, n2o_amount);
    }
    bool operator==(const Gwp&) const = default;
};

}  // namespace kestran
