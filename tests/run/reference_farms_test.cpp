// Farms of every enterprise calculated on the shipped core database, their totals checked
// against figures worked out by hand from the cited factors (weights: CH4 25, N2O 298).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>
#include <string>

#include "assess_hub.h"
#include "assessment_run.h"
#include "grid_titles.h"
#include "lookup_tables.h"
#include "number_text.h"
#include "qt_print.h"
#include "selection_builder.h"
#include "shipped_run.h"
#include "user_database_files.h"

namespace kestran {
namespace {

struct Modifier {
    long long id;
    std::vector<long long> classes;
    long long ticked;
};

struct Farm {
    const char* name;
    std::vector<std::pair<long long, long long>> sub_components;  // (parent, sub-component)
    std::vector<Modifier> modifiers;
    std::vector<std::pair<int, double>> quantities;
    double emissions;
    double sequestration;
    double energy = 0;  // MJ
};

// The classes of the reference modifiers, as the wizard lists them.
const std::vector<long long> kFeedAdditive{1, 2, 29, 30}, kCover{7, 8, 31, 32}, kInhibitor{9, 10},
    kTillage{11, 12, 13}, kCoverCrops{14, 15}, kGrassland{16, 17, 18}, kHenManure{19, 20, 23},
    kLime{21, 22}, kSpreading{24, 25, 26}, kProtein{27, 28}, kNitrogenRate{33, 34},
    kAcidification{35, 36}, kUrease{37, 38}, kIncorporation{39, 40};

// The levers of the search; their first class is the usual practice.
const std::set<long long> kLevers{1, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16};

const Farm kFarms[] = {
    // Enteric 100 x 0.117 CH4 = 11.7 t -> 292.5; housed slurry 50 cows-years x (0.050885964 CH4
    // x 25 + 0.000660754 N2O x 298) = 63.607455 + 9.8452346; at pasture 50 x (0.002993292 x 25 +
    // 0.00400582 x 298) = 3.741615 + 59.686718. Sum 429.3810226.
    {"Dairy",
     {{1, 12}, {1, 13}, {1, 7}},
     {{1, kFeedAdditive, 1}, {4, kCover, 7}, {12, kProtein, 27}},
     {{1, 100}, {45, 50}},
     429.3810226,
     0},
    // Enteric 100 x 0.057 x 25 = 142.5; housed 50 x (0.002288988 x 25 + 0.0007552215 x 298) =
    // 2.861235 + 11.25280035; at pasture 50 x (0.001144494 x 25 + 0.00192780225 x 298) =
    // 1.4306175 + 28.724253525. Sum 186.768906375.
    {"Beef",
     {{2, 14}, {2, 15}, {2, 27}},
     {{1, kFeedAdditive, 1}, {12, kProtein, 27}},
     {{2, 100}, {15, 50}},
     186.768906375,
     0},
    // A flock at pasture: 200 x (0.008 + 0.00019) CH4 x 25 = 40 + 0.95; dung and urine 200 x
    // 0.000336948 N2O = 0.0673896 t x 298 = 20.0821008. Sum 61.0321008.
    {"Sheep", {{3, 16}, {3, 17}}, {}, {{3, 200}}, 61.0321008, 0},
    // Enteric 500 x 0.0015 x 25 = 18.75; slurry without crust 500 x (0.0056124225 x 25 +
    // 0.0000702051 x 298) = 70.15528125 + 10.4605599. Sum 99.36584115.
    {"Pigs",
     {{4, 18}, {4, 19}},
     {{4, kCover, 7}, {12, kProtein, 27}, {14, kAcidification, 35}},
     {{4, 500}},
     99.36584115,
     0},
    // 100 breeding pigs: enteric 100 x 0.0015 x 25 = 3.75; slurry without crust 100 x
    // 0.0086057145 x 25 = 21.51428625 and 100 x 0.000278012 x 298 = 8.2847576. Sum 33.54904385.
    {"BreedingPigs",
     {{4, 36}, {4, 37}},
     {{4, kCover, 7}, {12, kProtein, 27}, {14, kAcidification, 35}},
     {{26, 100}},
     33.54904385,
     0},
    // Hens on dry manure without litter: CH4 10000 x 0.00003 x 25 = 7.5; N2O per hen: Nex 0.96 kg
    // N/1000 kg/day (hens) x 1.8 kg x 365 / 1000 = 0.63072 kg N x (0.001 + 0.55 x 0.01) x 44/28 =
    // 0.00644235 kg, 10000 x 0.00000644235 = 0.0644235 t x 298 = 19.198203. Broilers 20000 x
    // 0.00002 x 25 = 10; N2O per bird: Nex 1.10 (broilers) x 0.9 x 365 / 1000 = 0.36135 kg N x
    // (0.001 + 0.40 x 0.01) x 44/28 = 0.00283918 kg, 20000 x 0.00000283918 = 0.0567836 t x 298 =
    // 16.9215128. Sum 53.6197158.
    {"Poultry", {{5, 20}, {5, 21}}, {{9, kHenManure, 19}}, {{5, 10000}, {6, 20000}}, 53.6197158, 0},
    // A laying flock on litter: CH4 10000 x 0.00003 x 25 = 7.5; N2O 0.63072 x 0.005 x 44/28 =
    // 0.00495566 kg a hen, 10000 x 0.00000495566 = 0.0495566 t x 298 = 14.7678668. Sum 22.2678668.
    {"LayingFlock", {{5, 20}}, {{9, kHenManure, 23}}, {{5, 10000}}, 22.2678668, 0},
    // Hens on liquid manure: CH4 10000 x 0.0012 x 25 = 300; N2O 0.63072 x (0 + 0.55 x 0.01) x
    // 44/28 = 0.00545122 kg a hen, 10000 x 0.00000545122 = 0.0545122 t x 298 = 16.2446356. Sum
    // 316.2446356.
    {"LiquidLayers", {{5, 20}}, {{9, kHenManure, 20}}, {{5, 10000}}, 316.2446356, 0},
    // A broiler house: CH4 20000 x 0.00002 x 25 = 10; N2O 20000 x 0.00000283918 = 0.0567836 t x
    // 298 = 16.9215128. Sum 26.9215128.
    {"BroilerHouse", {{5, 21}}, {}, {{6, 20000}}, 26.9215128, 0},
    // Crop residues. Wheat, 50 ha at 8 t/ha: above-ground residue 8 x 0.89 x 1.51 + 0.52 =
    // 11.2712 t DM/ha; N 11.2712 x 6 + (11.2712 + 8 x 0.89) x 2.16 = 67.6272 + 39.724992 =
    // 107.352192 kg/ha, x 50 = 5367.6096 kg. Barley, 30 ha at 6 t/ha: 6 x 0.89 x 0.98 + 0.59 =
    // 5.8232; N 5.8232 x 7 + (5.8232 + 5.34) x 3.08 = 40.7624 + 34.382656 = 75.145056 kg/ha, x 30
    // = 2254.35168 kg. 7621.96128 kg N x 0.00001925 = 0.14672275464 t N2O x 298 =
    // 43.72338088272.
    {"CropResidues",
     {{6, 39}, {6, 40}},
     {},
     {{31, 50}, {32, 8}, {33, 30}, {34, 6}},
     43.72338088272,
     0},
    // Fertiliser without inhibitor 10000 kg N x (0.0000157143 + 0.00000510714) N2O x 298 =
    // 46.828614 + 15.2192772 = 62.0478912; reduced tillage with a cover crop on 100 ha stores
    // 100 x 2.389079 = 238.9079 t CO2 a year.
    {"Arable",
     {{6, 22}, {9, 24}, {9, 25}},
     {{5, kInhibitor, 9},
      {6, kTillage, 12},
      {7, kCoverCrops, 15},
      {13, kNitrogenRate, 33},
      {15, kUrease, 37}},
     {{7, 100}, {9, 10000}},
     62.0478912,
     238.9079},
    // Diesel 10000 l x (0.0026510016 + 0.0000001484704 x 25 + 0.0000010231936 x 298) =
    // 26.510016 + 0.0371176 + 3.049116928 = 29.596250528; high-input grassland on 50 ha stores
    // 50 x 4.62238 = 231.119 t CO2 a year. Energy 10000 x 35.776 = 357760 MJ.
    {"Grassland",
     {{8, 23}, {10, 31}},
     {{8, kGrassland, 18}},
     {{8, 50}, {14, 10000}},
     29.596250528,
     231.119,
     357760},
    // Heating oil 2000 l: CO2 2000 x 0.0026510016 = 5.3020032, CH4 2000 x 0.00000035776 x 25 =
    // 0.017888, N2O 2000 x 0.0000000214656 x 298 = 0.0127934976. LPG 1000 l: 1.6415465 +
    // 0.000130075 x 25 + 0.0000026015 x 298 = 1.6415465 + 0.003251875 + 0.000775247. Grid
    // electricity 50000 kWh x 0.00020707 = 10.3535. Sum 17.3317583196. Energy 2000 x 35.776 +
    // 1000 x 26.015 + 50000 x 3.6 = 71552 + 26015 + 180000 = 277567 MJ.
    {"HeatingOilLpgAndElectricity",
     {{10, 41}, {10, 42}, {10, 32}},
     {},
     {{27, 2000}, {28, 1000}, {16, 50000}},
     17.3317583196,
     0,
     277567},
};

// A run of the shipped core database with a workspace of its own.
struct ReferenceRun {
    void farm(const Farm& f) {
        for (const auto& [parent, sub] : f.sub_components)
            test::tick_sub_component(wizard, parent, sub);
        for (const Modifier& m : f.modifiers)
            test::add_modifier(wizard, m.id, m.classes, {m.ticked});
        for (const auto& [id, value] : f.quantities) test::set_quantity(wizard, state, id, value);
    }
    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    RunContext ctx;
    InMemorySelection wizard;
    SilentProgress progress;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    AssessmentRun run{state, ctx, wizard, progress, dialogs, settings, nullptr, {}};
};

class ReferenceFarm : public testing::TestWithParam<Farm> {};

double energy_of(const Grid& components) {
    double mj = 0;
    for (int row = 1; row < components.Rows(); ++row)
        mj += parse_number(components.TextMatrix(row, ResultCol::MJ)).value_or(0.0);
    return mj;
}

TEST_P(ReferenceFarm, TotalsMatchTheCitedFactors) {
    ReferenceRun r;
    r.farm(GetParam());
    r.wizard.check7 = 1;
    ASSERT_TRUE(assess_hub(r.run));
    EXPECT_NEAR(r.state.current_total_emissions, GetParam().emissions, 1e-9);
    EXPECT_NEAR(r.state.current_total_sequestration, GetParam().sequestration, 1e-9);
    EXPECT_NEAR(energy_of(r.ctx.comp.CompGridID), GetParam().energy, 1e-6);
    const Grid& parents = r.ctx.comp.ParentGridDisplay;
    EXPECT_EQ(parents.TextMatrix(parents.Rows() - 1, ParentCol::CO2e),
              format_number(round_half_even(GetParam().emissions, 2)));
    EXPECT_TRUE(r.run.calculation_problems.isEmpty())
        << r.run.calculation_problems.join('\n').toStdString();
}

// Every farm on the usual practice of each lever, searched for options: the search tries every
// practice, the usual one too, and no calculation may fail, the years to a new soil carbon
// level of a practice that changes nothing included.
TEST_P(ReferenceFarm, TheUsualPracticeAndItsOptionsRunWithoutMissingData) {
    Farm usual = GetParam();
    for (Modifier& m : usual.modifiers)
        if (kLevers.count(m.id)) m.ticked = m.classes.front();
    ReferenceRun r;
    r.farm(usual);
    ASSERT_TRUE(assess_hub(r.run));
    EXPECT_TRUE(r.run.calculation_problems.isEmpty())
        << r.run.calculation_problems.join('\n').toStdString();
    EXPECT_TRUE(r.dialogs.asked().empty());
    EXPECT_GT(r.state.calc_count, 0);
}

INSTANTIATE_TEST_SUITE_P(Enterprises, ReferenceFarm, testing::ValuesIn(kFarms),
                         [](const auto& info) { return std::string(info.param.name); });

// With the search on, each lever of the dairy farm is tried: no additive, 3-NOP, nitrate and
// added fat (4 options); no cover, a natural crust, a floating and a rigid cover, by the usual
// crude protein against 2 points less (8); the pasture has no lever (1). The best housed-slurry
// option, a crust with less crude protein, emits 50 x (0.02993292 x 25 + 0.00126204 x 298) =
// 37.41615 + 18.804396 = 56.220546 t CO2e against 73.4526896 now (a crust alone gives 59.56798;
// a rigid cover with less crude protein keeps the uncrusted methane, 50 x (0.050885964 x 25 +
// 0.0000872196 x 298) = 63.607455 + 1.29957204 = 64.90702704).
TEST(ReferenceFarmMitigation, TheDairyFarmsOptionsAndItsBestManureOption) {
    ReferenceRun r;
    r.farm(kFarms[0]);
    ASSERT_TRUE(assess_hub(r.run));
    EXPECT_EQ(r.state.calc_count, 13);
    double best = 1e9;
    const Grid& options = r.ctx.miti.MitiGridDisplay;
    for (int row = 1; row < options.Rows(); ++row)
        if (r.ctx.miti.MitiGridID.TextMatrix(row, MitiIdCol::CompId) == QLatin1String("13"))
            best = std::min(best, parse_number(options.TextMatrix(row, ResultCol::CO2e)).value());
    EXPECT_NEAR(best, 56.221, 1e-9);
    EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(1, MitiIdCol::CompId), "12");
}

// The finishing pigs' slurry store is tried under 4 covers, 2 crude protein contents and 2
// acidifications (16 options), their enteric methane once. Per head, a natural crust keeps CH4 at
// 3.301425 kg (x 25 = 82.535625 kg CO2e) against 5.6124225 kg (140.3105625) on every other store,
// more than any N2O the rows carry, so the best option is a crust; under it the least N2O is that
// of acidified slurry from a diet 2 points lower in crude protein: 9.3075 x (0.005 + 0.48 x 0.78 x
// 0.30 x 0.01) x 44/28 = 0.0895584 kg x 298 = 26.6884032 kg CO2e (without the acid 0.12789 kg,
// 38.11122). 500 pigs x (82.535625 + 26.6884032) kg = 54.6120141 t CO2e, against 80.61584115 now.
TEST(ReferenceFarmMitigation, ThePigFarmsBestOptionIsAcidifiedSlurryUnderACrustAndItsCosts) {
    ReferenceRun r;
    r.farm(kFarms[3]);
    ASSERT_TRUE(assess_hub(r.run));
    EXPECT_EQ(r.state.calc_count, 17);
    const Grid& options = r.ctx.miti.MitiGridDisplay;
    int best = 0;
    double lowest = 1e9;
    for (int row = 1; row < options.Rows(); ++row)
        if (r.ctx.miti.MitiGridID.TextMatrix(row, MitiIdCol::CompId) == QLatin1String("19")) {
            const double e = parse_number(options.TextMatrix(row, ResultCol::CO2e)).value();
            if (e < lowest) lowest = e, best = row;
        }
    ASSERT_GT(best, 0);
    EXPECT_NEAR(lowest, 54.612, 1e-9);
    EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(best, MitiIdCol::Modifiers), "8-28-36");

    // The acidification plant: capital 5 (over 100,000 GBP), annual 3 (acid and upkeep, 2,000 to
    // 10,000 GBP a year), and its two economic phrases.
    const Grid& classes = r.ctx.miti.ModMitiGridID;
    int acidified = 0;
    for (int row = 1; row < classes.Rows(); ++row)
        if (classes.TextMatrix(row, ModMitiIdCol::ClassId) == QLatin1String("36")) acidified = row;
    ASSERT_GT(acidified, 0);
    EXPECT_EQ(r.ctx.miti.ModMitiGridDisplay.TextMatrix(acidified, ModMitiCol::Economics),
              "5#3#A plant that pumps slurry from the house to a process tank, adds sulphuric acid "
              "and returns it: a large investment, with acid and upkeep to pay every year.^Kai et "
              "al. (2008) found the acidified slurry worth 43% more as fertiliser than untreated "
              "slurry, so less fertiliser need be bought; sulphuric acid is corrosive and needs "
              "safe handling.");
}

// A mixed farm with every component ticked and every lever on its usual practice. The search
// tries each component once per combination of its levers' classes: 16 each for the two pig
// slurry stores (4 covers by 2 crude protein contents by 2 acidifications), 8 for the dairy
// slurry store (not acidified: the acidification's effect size is for pig slurry); 4 each for the
// enteric methane of dairy and beef (4 feed supplements) and for the direct and indirect N2O of
// mineral fertiliser N other than urea and the direct N2O of urea N (nitrification inhibitor by N
// rate); 8 for the indirect N2O of urea N (nitrification inhibitor by N rate by urease
// inhibitor); 2 each for the four solid-manure stores of dairy, beef, finishing and breeding pigs
// (crude protein) and for the indirect N2O of solid manure N (incorporation); 3 for grassland
// soils and for the indirect N2O of slurry N (spreading); 6 for arable soils (tillage by cover
// crop); 1 for each of the other 21 of the 38 components.
// 2 x 16 + 8 + 5 x 4 + 8 + 5 x 2 + 2 x 3 + 6 + 21 = 32 + 8 + 20 + 8 + 10 + 6 + 6 + 21 = 111.
const Farm kMixedFarm{
    "Mixed",
    {{1, 12}, {1, 13},  {1, 34},  {1, 7},   {2, 14},  {2, 15},  {2, 27},  {3, 16}, {3, 17}, {4, 18},
     {4, 19}, {4, 35},  {4, 36},  {4, 37},  {4, 38},  {5, 20},  {5, 21},  {6, 22}, {6, 39}, {6, 40},
     {8, 23}, {9, 24},  {9, 25},  {9, 26},  {9, 28},  {9, 45},  {9, 46},  {9, 29}, {9, 30}, {9, 47},
     {9, 48}, {10, 31}, {10, 32}, {10, 41}, {10, 42}, {10, 43}, {10, 44}, {11, 33}},
    {{1, kFeedAdditive, 1},
     {4, kCover, 7},
     {5, kInhibitor, 9},
     {6, kTillage, 11},
     {7, kCoverCrops, 14},
     {8, kGrassland, 16},
     {9, kHenManure, 19},
     {10, kLime, 21},
     {11, kSpreading, 24},
     {12, kProtein, 27},
     {13, kNitrogenRate, 33},
     {14, kAcidification, 35},
     {15, kUrease, 37},
     {16, kIncorporation, 39}},
    {{1, 100},  {45, 50},    {2, 80},     {15, 50}, {3, 300},   {4, 500},    {26, 50},
     {5, 2000}, {6, 5000},   {7, 100},    {8, 60},  {9, 15000}, {10, 20000}, {11, 10},
     {12, 50},  {14, 20000}, {16, 80000}, {17, 2},  {27, 3000}, {28, 1000},  {29, 40000},
     {30, 500}, {35, 5000},  {31, 50},    {32, 8},  {33, 30},   {34, 6},     {36, 5000}},
    0,
    0};

TEST(ReferenceFarmMitigation, TheMixedFarmsOptionsItsBestSpreadingOptionAndItsCosts) {
    ReferenceRun r;
    r.farm(kMixedFarm);
    ASSERT_TRUE(assess_hub(r.run));
    EXPECT_TRUE(r.run.calculation_problems.isEmpty())
        << r.run.calculation_problems.join('\n').toStdString();
    EXPECT_EQ(r.state.calc_count, 111);

    // Slurry N, 20000 kg: broadcast 20000 x 0.00000667857 = 0.1335714 t N2O x 298 = 39.8042772
    // now; shallow injection 20000 x 0.00000447857 = 0.0895714 t x 298 = 26.6922772, the lowest
    // of the three methods (the trailing shoe gives 20000 x 0.00000479286 x 298 = 28.5654456).
    const Grid& options = r.ctx.miti.MitiGridDisplay;
    int best = 0;
    double lowest = 1e9;
    for (int row = 1; row < options.Rows(); ++row)
        if (r.ctx.miti.MitiGridID.TextMatrix(row, MitiIdCol::CompId) == QLatin1String("28")) {
            const double e = parse_number(options.TextMatrix(row, ResultCol::CO2e)).value();
            if (e < lowest) lowest = e, best = row;
        }
    ASSERT_GT(best, 0);
    EXPECT_NEAR(lowest, 26.692, 1e-9);
    EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(best, MitiIdCol::Modifiers), "26");

    // The cost columns of the injection class: capital 4 (an injector, 20,000 to 100,000 GBP),
    // annual 2 (500 to 2,000 GBP a year), and its two economic phrases.
    const auto economics_of = [&](const char* class_id) {
        const Grid& classes = r.ctx.miti.ModMitiGridID;
        for (int row = 1; row < classes.Rows(); ++row)
            if (classes.TextMatrix(row, ModMitiIdCol::ClassId) == QLatin1String(class_id))
                return r.ctx.miti.ModMitiGridDisplay.TextMatrix(row, ModMitiCol::Economics);
        return QString();
    };
    EXPECT_EQ(economics_of("26"),
              "4#2#Needs an injector on the tanker, or a contractor who has one; it pulls harder "
              "and works more slowly than a shoe.^More of the slurry nitrogen reaches the crop, so "
              "less fertiliser need be bought.");

    // Direct N2O of 15000 kg fertiliser N: now 15000 x 0.0000157143 = 0.2357145 t x 298 =
    // 70.242921; the inhibitor at a 20% lower rate gives the least, 15000 x 0.00000779429 =
    // 0.11691435 t x 298 = 34.8404763 (the lower rate alone 15000 x 0.0000125714 x 298 =
    // 56.1941580, the inhibitor alone 15000 x 0.00000974286 x 298 = 43.5505842).
    const auto lowest_option = [&](const char* component) {
        int row_of_lowest = 0;
        double least = 1e9;
        for (int row = 1; row < options.Rows(); ++row)
            if (r.ctx.miti.MitiGridID.TextMatrix(row, MitiIdCol::CompId) ==
                QLatin1String(component)) {
                const double e = parse_number(options.TextMatrix(row, ResultCol::CO2e)).value();
                if (e < least) least = e, row_of_lowest = row;
            }
        return std::pair{row_of_lowest, least};
    };
    const auto [direct, direct_least] = lowest_option("24");
    ASSERT_GT(direct, 0);
    EXPECT_NEAR(direct_least, 34.840, 1e-9);
    EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(direct, MitiIdCol::Modifiers), "10-34");
    // Indirect N2O of the fertiliser N other than urea, per kg of the usual N: the urease
    // inhibitor is not offered; the lower rate without the nitrification inhibitor gives the least,
    // (0.10 x 0.01 + 0.30 x 0.0075) x 0.8 = 0.0026 kg N2O-N x 44/28 = 0.00408571 kg N2O; 15000 x
    // 0.00000408571 = 0.06128565 t x 298 = 18.2631237.
    const auto [indirect, indirect_least] = lowest_option("25");
    ASSERT_GT(indirect, 0);
    EXPECT_NEAR(indirect_least, 18.263, 1e-9);
    EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(indirect, MitiIdCol::Modifiers), "9-34");
    for (int row = 1; row < options.Rows(); ++row) {
        const QString keyed = QLatin1Char('-') +
                              r.ctx.miti.MitiGridID.TextMatrix(row, MitiIdCol::Modifiers) +
                              QLatin1Char('-');
        if (keyed.contains(QLatin1String("-37-")) || keyed.contains(QLatin1String("-38-")))
            EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(row, MitiIdCol::CompId), "48") << row;
    }

    // Indirect N2O of 5000 kg urea N, per kg of the usual N: FracGASF 0.10 under urea treated with
    // a urease inhibitor x 0.40 = 0.04 (Schoof et al. 2025), at the lower rate without the
    // nitrification inhibitor (0.04 x 0.01 + 0.30 x 0.0075) x 0.8 = 0.00212 kg N2O-N x 44/28 =
    // 0.00333143 kg N2O; 5000 x 0.00000333143 = 0.01665715 t x 298 = 4.9638307. With the
    // nitrification inhibitor too, FracGASF 0.136 x 0.40 = 0.0544: 5000 x 0.00000351246 x 298 =
    // 5.2335654; the lower rate alone 5000 x 0.00000408571 x 298 = 6.0877079.
    const auto [urea_indirect, urea_indirect_least] = lowest_option("48");
    ASSERT_GT(urea_indirect, 0);
    EXPECT_NEAR(urea_indirect_least, 4.964, 1e-9);
    EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(urea_indirect, MitiIdCol::Modifiers), "9-34-38");
    // Direct N2O of the urea N, as of the other mineral N: the inhibitor at the lower rate, 5000
    // x 0.00000779429 = 0.03897145 t x 298 = 11.6134921.
    const auto [urea_direct, urea_direct_least] = lowest_option("47");
    ASSERT_GT(urea_direct, 0);
    EXPECT_NEAR(urea_direct_least, 11.613, 1e-9);
    EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(urea_direct, MitiIdCol::Modifiers), "10-34");

    // Solid manure N, 5000 kg: left on the surface 5000 x 0.00000667857 = 0.03339285 t x 298 =
    // 9.9510693 now; incorporated within an hour FracGASM 0.20 x 0.15 = 0.03, (0.03 x 0.01 + 0.30
    // x 0.0075) x 44/28 = 0.00400714 kg N2O/kg N, 5000 x 0.00000400714 = 0.0200357 t x 298 =
    // 5.9706386.
    const auto [incorporated, incorporated_least] = lowest_option("46");
    ASSERT_GT(incorporated, 0);
    EXPECT_NEAR(incorporated_least, 5.971, 1e-9);
    EXPECT_EQ(r.ctx.miti.MitiGridID.TextMatrix(incorporated, MitiIdCol::Modifiers), "40");

    // The cost columns of the lower N rate: no investment, a saving each year (0 and 0), and its
    // two economic phrases.
    EXPECT_EQ(economics_of("34"),
              "0#0#A fifth less fertiliser to buy every year: a saving, no investment.^Where the "
              "usual rate is above the crop's need, yields hold; where it is not, yields fall, "
              "which the saving must be set against.");

    // The cost columns of treated urea: no investment, a dearer fertiliser each year (0 and 2, 500
    // to 2,000 GBP a year), and its three economic phrases.
    EXPECT_EQ(
        economics_of("38"),
        "0#2#Urea bought ready treated with the inhibitor every season, at a higher price "
        "than untreated urea: a running cost, no investment.^For urea and fertilisers that "
        "contain urea only: the inhibitor slows the breakdown of urea in the soil.^Cantarella "
        "et al. (2018) report yields about 6% higher (0.8 to 10.2% by crop) with NBPT-treated "
        "urea than with untreated urea.");
}

}  // namespace
}  // namespace kestran
