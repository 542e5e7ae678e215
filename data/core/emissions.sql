-- Emission factors: tonnes of gas per unit of the data item (per head and year, per kg N, per
-- tonne, per litre, per kWh). CO2e stays empty where the source gives the gases: the program
-- weights them with its own global-warming potentials. MJ is filled where the source is an
-- energy carrier. Quality: 5 an IPCC default taken as it stands, 4 computed from IPCC defaults
-- (or from IPCC defaults and a fuel property, or a national factor), 3 an IPCC value changed by
-- a peer-reviewed effect size. Values computed through 44/28 or 44/12 are rounded to 6
-- significant figures; the others are exact.

INSERT INTO [Emissions] ([Component ID], [Sequence], [Modifiers], [CO2], [CH4], [N2O], [CO2e], [MJ], [Unit_ID],
                         [Refs], [Case studies], [Quality], [Notes]) VALUES
-- Enteric fermentation.
(12, 1, '-1-', 0, 0.117, 0, NULL, NULL, 1, '1', '', '5',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.11 (Tier 1 enteric fermentation emission factors for cattle), Western Europe, dairy cows, column "Emission factor": 117 kg CH4/head/yr = 0.117 t. Cows fed no methane-inhibiting additive: the IPCC factor as it stands.'),
(12, 2, '-2-', 0, 0.0819, 0, NULL, NULL, 1, '1, 8', '1', '3',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.11, Western Europe, dairy cows, 117 kg CH4/head/yr, lowered by the 30% decrease of enteric CH4 emission with 3-nitrooxypropanol that Hristov et al. (2015) measured over 12 weeks: 117 x 0.70 = 81.9 kg CH4/head/yr = 0.0819 t.'),
(14, 1, '-1-', 0, 0.057, 0, NULL, NULL, 1, '1', '', '5',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.11 (Tier 1 enteric fermentation emission factors for cattle), Western Europe, other cattle, column "Emission factor": 57 kg CH4/head/yr = 0.057 t. Cattle fed no methane-inhibiting additive: the IPCC factor as it stands.'),
(14, 2, '-2-', 0, 0.0399, 0, NULL, NULL, 1, '1, 9', '', '3',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.11, Western Europe, other cattle, 57 kg CH4/head/yr, lowered by the mean 30% decrease of enteric CH4 with 3-nitrooxypropanol reported in the review of Yu et al. (2021): 57 x 0.70 = 39.9 kg CH4/head/yr = 0.0399 t.'),
(16, 1, '', 0, 0.008, 0, NULL, NULL, 1, '1', '', '5',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.10 (enteric fermentation emission factors for Tier 1 method), sheep, column "Developed countries": 8 kg CH4/head/yr = 0.008 t.'),
(18, 1, '', 0, 0.0015, 0, NULL, NULL, 1, '1', '', '5',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.10 (enteric fermentation emission factors for Tier 1 method), swine, column "Developed countries": 1.5 kg CH4/head/yr = 0.0015 t.'),
-- Housed dairy manure: storage system (fixed) by slurry crust (variable).
(13, 1, '-3-7-', 0, 0.050885964, 0.000660754, NULL, NULL, 1, '1, 2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 10, Equation 10.23 with Western European dairy cow defaults: VS 5.1 kg/head/day and B0 0.24 m3 CH4/kg VS (Annex 10A.2, Table 10A-4), MCF 17% (Table 10.17, liquid/slurry without natural crust cover, column for an annual average temperature of 10 C or less): CH4 = 5.1 x 365 x 0.24 x 0.67 x 0.17 = 50.885964 kg/head/yr. N2O (Equations 10.25 to 10.27): Nex = 0.48 kg N/1000 kg/day (Table 10.19, Western Europe, dairy cattle) x 600 kg (Table 10A-4, typical animal mass) x 365 / 1000 = 105.12 kg N/head/yr; direct EF3 0 (Table 10.21, liquid/slurry without natural crust cover); volatilised 40% (Table 10.22, dairy cow, liquid/slurry) x EF4 0.01 (Ch. 11, Table 11.3): 105.12 x 0.004 x 44/28 = 0.660754 kg N2O/head/yr. Per head housed all year; leaching from stores has no default and is left out.'),
(13, 2, '-3-8-', 0, 0.02993292, 0.0014867, NULL, NULL, 1, '1, 2', '', '4',
 'As the row without crust, with MCF 10% (Table 10.17, liquid/slurry with natural crust cover, 10 C or less): CH4 = 5.1 x 365 x 0.24 x 0.67 x 0.10 = 29.93292 kg/head/yr; and direct EF3 0.005 (Table 10.21, liquid/slurry with natural crust cover): N2O = 105.12 x (0.005 + 0.40 x 0.01) x 44/28 = 1.48670 kg/head/yr. The crust lowers methane but adds nitrous oxide.'),
(13, 3, '-4-7-', 0, 0.005986584, 0.00132151, NULL, NULL, 1, '1, 2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 10, Equation 10.23 with VS 5.1 kg/head/day and B0 0.24 (Table 10A-4, Western Europe, dairy cows), MCF 2% (Table 10.17, solid storage, cool): CH4 = 5.1 x 365 x 0.24 x 0.67 x 0.02 = 5.986584 kg/head/yr. N2O: Nex 105.12 kg N/head/yr (Table 10.19 x Table 10A-4); EF3 0.005 (Table 10.21, solid storage); volatilised 30% (Table 10.22, dairy cow, solid storage) x EF4 0.01 (Ch. 11, Table 11.3): 105.12 x 0.008 x 44/28 = 1.32151 kg/head/yr. A slurry crust does not apply to solid manure.'),
(13, 4, '-4-8-', 0, 0.005986584, 0.00132151, NULL, NULL, 1, '1, 2', '', '4',
 'Solid manure as in the row of key -4-7-: a slurry crust does not apply to solid manure, so the values are the same.'),
-- Dairy dung and urine at pasture.
(7, 1, '', 0, 0.002993292, 0.00400582, NULL, NULL, 1, '1, 2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 10, Equation 10.23 with VS 5.1 kg/head/day and B0 0.24 (Table 10A-4, Western Europe, dairy cows), MCF 1% (Table 10.17, pasture/range/paddock, cool): CH4 = 2.993292 kg/head/yr. N2O: Nex 105.12 kg N/head/yr (Table 10.19 x Table 10A-4) x (EF3PRP 0.02 for cattle, poultry and pigs, Ch. 11, Table 11.1, + FracGASM 0.20 x EF4 0.01 + FracLEACH 0.30 x EF5 0.0075, Ch. 11, Table 11.3) x 44/28 = 4.00582 kg N2O/head/yr, direct and indirect. Per head at pasture all year.'),
-- Housed beef cattle manure.
(15, 1, '', 0, 0.002288988, 0.0007552215, NULL, NULL, 1, '1, 2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 10, Equation 10.23 with Western European other cattle defaults: VS 2.6 kg/head/day and B0 0.18 m3 CH4/kg VS (Annex 10A.2, Table 10A-5), MCF 2% (Table 10.17, solid storage, cool): CH4 = 2.6 x 365 x 0.18 x 0.67 x 0.02 = 2.288988 kg/head/yr. N2O: Nex = 0.33 kg N/1000 kg/day (Table 10.19, Western Europe, other cattle) x 420 kg (Table 10A-5) x 365 / 1000 = 50.589 kg N/head/yr; EF3 0.005 (Table 10.21, solid storage); volatilised 45% (Table 10.22, other cattle, solid storage) x EF4 0.01 (Ch. 11, Table 11.3): 50.589 x 0.0095 x 44/28 = 0.7552215 kg/head/yr. Solid manure only: Table 10.22 gives no volatilisation default for liquid slurry of other cattle.'),
-- Beef cattle dung and urine at pasture.
(27, 1, '', 0, 0.001144494, 0.00192780225, NULL, NULL, 1, '1, 2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 10, Equation 10.23 with VS 2.6 kg/head/day and B0 0.18 (Table 10A-5, Western Europe, other cattle), MCF 1% (Table 10.17, pasture/range/paddock, cool): CH4 = 1.144494 kg/head/yr. N2O: Nex 50.589 kg N/head/yr (Table 10.19 x Table 10A-5) x (EF3PRP 0.02, Ch. 11, Table 11.1, + FracGASM 0.20 x EF4 0.01 + FracLEACH 0.30 x EF5 0.0075, Ch. 11, Table 11.3) x 44/28 = 1.92780225 kg N2O/head/yr, direct and indirect. Per head at pasture all year.'),
-- Sheep manure.
(17, 1, '', 0, 0.00019, 0, NULL, NULL, 1, '1', '', '5',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.15 (manure management methane emission factors for sheep, goats, camels, horses, mules and asses, and poultry), sheep, developed countries, column "Cool": 0.19 kg CH4/head/yr = 0.00019 t. Nitrous oxide from sheep manure is left out: no Western European sheep mass is at hand to derive N excretion.'),
-- Pig manure: storage system (fixed) by slurry crust (variable).
(19, 1, '-5-7-', 0, 0.0056124225, 0.0000702051, NULL, NULL, 1, '1, 2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 10, Equation 10.23 with Western European market swine defaults: VS 0.3 kg/head/day and B0 0.45 m3 CH4/kg VS (Annex 10A.2, Table 10A-7), MCF 17% (Table 10.17, liquid/slurry without natural crust cover, 10 C or less): CH4 = 0.3 x 365 x 0.45 x 0.67 x 0.17 = 5.6124225 kg/head/yr. N2O: Nex = 0.51 kg N/1000 kg/day (Table 10.19, Western Europe, market swine) x 50 kg (Table 10A-7) x 365 / 1000 = 9.3075 kg N/head/yr; direct EF3 0 (Table 10.21); volatilised 48% (Table 10.22, swine, liquid/slurry) x EF4 0.01 (Ch. 11, Table 11.3): 9.3075 x 0.0048 x 44/28 = 0.0702051 kg/head/yr.'),
(19, 2, '-5-8-', 0, 0.003301425, 0.0001433355, NULL, NULL, 1, '1, 2', '', '4',
 'As the row without crust, with MCF 10% (Table 10.17, liquid/slurry with natural crust cover, 10 C or less): CH4 = 3.301425 kg/head/yr; and direct EF3 0.005 (Table 10.21, with natural crust cover): N2O = 9.3075 x (0.005 + 0.48 x 0.01) x 44/28 = 0.1433355 kg/head/yr.'),
(19, 3, '-6-7-', 0, 0.000660285, 0.000138948, NULL, NULL, 1, '1, 2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 10, Equation 10.23 with VS 0.3 kg/head/day and B0 0.45 (Table 10A-7, Western Europe, market swine), MCF 2% (Table 10.17, solid storage, cool): CH4 = 0.660285 kg/head/yr. N2O: Nex 9.3075 kg N/head/yr; EF3 0.005 (Table 10.21, solid storage); volatilised 45% (Table 10.22, swine, solid storage) x EF4 0.01 (Ch. 11, Table 11.3): 9.3075 x 0.0095 x 44/28 = 0.138948 kg/head/yr. A slurry crust does not apply to solid manure.'),
(19, 4, '-6-8-', 0, 0.000660285, 0.000138948, NULL, NULL, 1, '1, 2', '', '4',
 'Solid manure as in the row of key -6-7-: a slurry crust does not apply to solid manure, so the values are the same.'),
-- Poultry manure.
(20, 1, '-19-', 0, 0.00003, 0, NULL, NULL, 1, '1', '', '5',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.15, poultry, developed countries, layers (dry), column "Cool": 0.03 kg CH4/head/yr = 0.00003 t. Nitrous oxide is left out: no Western European hen mass is at hand to derive N excretion.'),
(20, 2, '-20-', 0, 0.0012, 0, NULL, NULL, 1, '1', '', '5',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.15, poultry, developed countries, layers (wet), column "Cool": 1.2 kg CH4/head/yr = 0.0012 t.'),
(21, 1, '', 0, 0.00002, 0, NULL, NULL, 1, '1', '', '5',
 'IPCC 2006, Vol. 4, Ch. 10, Table 10.15, poultry, developed countries, broilers, column "Cool": 0.02 kg CH4/head/yr = 0.00002 t. Nitrous oxide is left out: no Western European broiler mass is at hand to derive N excretion.'),
-- Nitrous oxide from nitrogen applied to soils.
(24, 1, '-9-', 0, 0, 0.0000157143, NULL, NULL, 2, '2', '', '5',
 'IPCC 2006, Vol. 4, Ch. 11, Table 11.1, EF1 for N additions from mineral fertilisers, organic amendments and crop residues: 0.01 kg N2O-N/kg N; x 44/28 = 0.0157143 kg N2O/kg N = 0.0000157143 t. Fertiliser applied without a nitrification inhibitor: the IPCC factor as it stands.'),
(24, 2, '-10-', 0, 0, 0.00000974286, NULL, NULL, 2, '2, 10', '', '3',
 'IPCC 2006, Vol. 4, Ch. 11, Table 11.1, EF1 0.01 kg N2O-N/kg N, lowered by 38%, the mean effect of nitrification inhibitors on N2O emission in the meta-analysis of Akiyama et al. (2010): 0.01 x 0.62 x 44/28 = 0.00974286 kg N2O/kg N. The inhibitor is not counted on indirect emissions.'),
(25, 1, '', 0, 0, 0.00000510714, NULL, NULL, 2, '2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 11, Equations 11.9 and 11.10 with Table 11.3: FracGASF 0.10 x EF4 0.01 (volatilisation and redeposition) + FracLEACH-(H) 0.30 x EF5 0.0075 (leaching and runoff) = 0.00325 kg N2O-N/kg N; x 44/28 = 0.00510714 kg N2O/kg N.'),
(26, 1, '', 0, 0, 0.0000157143, NULL, NULL, 2, '2', '', '5',
 'IPCC 2006, Vol. 4, Ch. 11, Table 11.1, EF1 for N additions from mineral fertilisers, organic amendments and crop residues: 0.01 kg N2O-N/kg N; x 44/28 = 0.0157143 kg N2O/kg N.'),
(28, 1, '', 0, 0, 0.00000667857, NULL, NULL, 2, '2', '', '4',
 'IPCC 2006, Vol. 4, Ch. 11, Equations 11.9 and 11.10 with Table 11.3: FracGASM 0.20 x EF4 0.01 (volatilisation and redeposition) + FracLEACH-(H) 0.30 x EF5 0.0075 (leaching and runoff) = 0.00425 kg N2O-N/kg N; x 44/28 = 0.00667857 kg N2O/kg N.'),
-- Carbon dioxide from urea and lime.
(29, 1, '', 0.733333, 0, 0, NULL, NULL, 3, '2', '', '5',
 'IPCC 2006, Vol. 4, Ch. 11, Equation 11.13, emission factor for urea: 0.20 t C/t urea; x 44/12 = 0.733333 t CO2/t.'),
(30, 1, '-21-', 0.44, 0, 0, NULL, NULL, 3, '2', '', '5',
 'IPCC 2006, Vol. 4, Ch. 11, Equation 11.12, emission factor for limestone (CaCO3): 0.12 t C/t; x 44/12 = 0.44 t CO2/t.'),
(30, 2, '-22-', 0.476667, 0, 0, NULL, NULL, 3, '2', '', '5',
 'IPCC 2006, Vol. 4, Ch. 11, Equation 11.12, emission factor for dolomite (CaMg(CO3)2): 0.13 t C/t; x 44/12 = 0.476667 t CO2/t.'),
-- Energy.
(31, 1, '', 0.0026510016, 0.0000001484704, 0.0000010231936, NULL, 35.776, 4, '3, 4, 13', '', '4',
 'IPCC 2006, Vol. 2, Ch. 3, Table 3.3.1 (default emission factors for off-road mobile sources and machinery), agriculture, diesel: CO2 74,100 kg/TJ, CH4 4.15 kg/TJ, N2O 28.6 kg/TJ. Energy per litre: net calorific value 43.0 TJ/Gg (Vol. 2, Ch. 1, Table 1.2, gas/diesel oil) x density 0.832 kg/l (JEC WTT v4a, fuel properties, diesel) = 35.776 MJ/l. Per litre: CO2 35.776e-6 TJ x 74,100 = 2.6510016 kg, CH4 x 4.15 = 0.0001484704 kg, N2O x 28.6 = 0.0010231936 kg.'),
(32, 1, '', NULL, NULL, NULL, 0.00020707, 3.6, 5, '14, 15', '', '4',
 'DESNZ (2023) greenhouse gas reporting conversion factors, UK electricity, generation, per kWh: 0.20707 kg CO2e = 0.00020707 t CO2e/kWh; the source gives CO2e only, so the three gases stay empty. Excludes transmission and distribution losses. MJ: 1 kWh = 3.6 MJ (BIPM SI Brochure, 9th edition: 1 W = 1 J/s, 1 h = 3600 s).');
