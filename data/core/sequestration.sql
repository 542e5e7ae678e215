-- Sequestration: "Annual t CO2 eq" (Cseq) and "Potential Max" in soil, the "(above)" fields in
-- woody biomass above ground, in tonnes CO2 per hectare (per year for the annual values, in total
-- for the potential). Soil values are IPCC 2006 Tier 1 stock changes: the stock with the new
-- practice minus the stock with the practice it replaces, reached linearly over the default
-- 20-year period (Vol. 4, Ch. 2, Equation 2.25), for a cool temperate moist climate on
-- high-activity clay soil. Every combination of tillage and cover crop, and every grassland
-- management, has a row, the reference practice (full tillage without cover crops, nominally
-- managed grassland) included: its stock does not change, so its values are 0. Quality as in
-- emissions.sql.

INSERT INTO [Sequestration] ([Component ID], [Sequence], [Modifiers], [Annual t CO2 eq], [Annual t CO2 eq (above)],
                             [Potential Max], [Potential Max (above)], [Unit_ID], [Refs], [Case studies], [Quality],
                             [Notes]) VALUES
(22, 1, '-12-14-', 0.9614, 0, 19.228, 0, 6, '5, 6', '', '4',
 'IPCC 2006, Vol. 4: SOCref 95 t C/ha (Ch. 2, Table 2.3, cold temperate moist, high-activity clay soils) x FLU 0.69 (Ch. 5, Table 5.5, long-term cultivated, temperate moist) x FI 1.0 (medium input, no cover crop); FMG from 1.0 (full tillage) to 1.08 (Table 5.5, reduced tillage, temperate moist). Change 65.55 x 0.08 = 5.244 t C/ha over 20 years = 0.2622 t C/ha/yr x 44/12 = 0.9614 t CO2/ha/yr; Potential Max 5.244 x 44/12 = 19.228 t CO2/ha.'),
(22, 2, '-13-14-', 1.802625, 0, 36.0525, 0, 6, '5, 6', '', '4',
 'As the row of key -12-14- (reduced tillage without a cover crop), with FMG 1.15 (Ch. 5, Table 5.5, no-till, temperate moist): change 65.55 x 0.15 = 9.8325 t C/ha over 20 years = 0.491625 t C/ha/yr x 44/12 = 1.802625 t CO2/ha/yr; Potential Max 36.0525 t CO2/ha.'),
(22, 3, '-11-15-', 1.321925, 0, 26.4385, 0, 6, '5, 6', '', '4',
 'As the row of key -12-14- (reduced tillage without a cover crop), with full tillage kept (FMG 1.0) and FI from 1.0 to 1.11 (Ch. 5, Table 5.5, high input without manure, temperate moist; the table names cover crops among the practices of this input level): change 65.55 x 0.11 = 7.2105 t C/ha over 20 years = 0.360525 t C/ha/yr x 44/12 = 1.321925 t CO2/ha/yr; Potential Max 26.4385 t CO2/ha.'),
(22, 4, '-12-15-', 2.389079, 0, 47.78158, 0, 6, '5, 6', '', '4',
 'Reduced tillage (FMG 1.08) with cover crops (FI 1.11), Ch. 5, Table 5.5, temperate moist: change 65.55 x (1.08 x 1.11 - 1) = 13.03134 t C/ha over 20 years = 0.651567 t C/ha/yr x 44/12 = 2.389079 t CO2/ha/yr; Potential Max 47.78158 t CO2/ha.'),
(22, 5, '-13-15-', 3.32283875, 0, 66.456775, 0, 6, '5, 6', '', '4',
 'No-till (FMG 1.15) with cover crops (FI 1.11), Ch. 5, Table 5.5, temperate moist: change 65.55 x (1.15 x 1.11 - 1) = 18.124575 t C/ha over 20 years = 0.90622875 t C/ha/yr x 44/12 = 3.32283875 t CO2/ha/yr; Potential Max 66.456775 t CO2/ha.'),
(22, 6, '-11-14-', 0, 0, 0, 0, 6, '5, 6', '', '4',
 'Reference practice of the rows above: full tillage (FMG 1.0) without a cover crop (FI 1.0, medium input), Ch. 5, Table 5.5, temperate moist, on SOCref 95 t C/ha (Ch. 2, Table 2.3, cold temperate moist, high-activity clay soils) x FLU 0.69 (Table 5.5, long-term cultivated) = 65.55 t C/ha. The practice keeps that stock: change 65.55 x (1.0 x 1.0 - 1) = 0 t C/ha (Ch. 2, Equation 2.25), so 0 t CO2/ha/yr and Potential Max 0.'),
(23, 1, '-17-', 2.43833, 0, 48.7667, 0, 6, '6, 7', '', '4',
 'IPCC 2006, Vol. 4: SOCref 95 t C/ha (Ch. 2, Table 2.3, cold temperate moist, high-activity clay soils) x FLU 1.0 (grassland); FMG from 1.0 (nominally managed) to 1.14 (Ch. 6, Table 6.2, improved grassland, temperate/boreal) with FI 1.0 (medium input). Change 95 x 0.14 = 13.3 t C/ha over 20 years = 0.665 t C/ha/yr x 44/12 = 2.43833 t CO2/ha/yr; Potential Max 48.7667 t CO2/ha.'),
(23, 2, '-18-', 4.62238, 0, 92.4477, 0, 6, '6, 7', '', '4',
 'As improved grassland with medium input, with FI 1.11 (Ch. 6, Table 6.2, high input, applied to improved grassland): change 95 x (1.14 x 1.11 - 1) = 25.213 t C/ha over 20 years = 1.26065 t C/ha/yr x 44/12 = 4.62238 t CO2/ha/yr; Potential Max 92.4477 t CO2/ha.'),
(23, 3, '-16-', 0, 0, 0, 0, 6, '6, 7', '', '4',
 'Reference practice of the rows above: nominally managed grassland (FMG 1.0, Ch. 6, Table 6.2, temperate/boreal) with medium input (FI 1.0), on SOCref 95 t C/ha (Ch. 2, Table 2.3, cold temperate moist, high-activity clay soils) x FLU 1.0 (grassland). The practice keeps that stock: change 95 x (1.0 x 1.0 - 1) = 0 t C/ha (Ch. 2, Equation 2.25), so 0 t CO2/ha/yr and Potential Max 0.'),
(33, 1, '', 0, 7.7, 0, 231, 6, '5', '', '5',
 'IPCC 2006, Vol. 4, Ch. 5, Table 5.1 (default coefficients for above-ground woody biomass and harvest cycles in cropping systems containing perennial species), temperate (all moisture regimes): biomass accumulation rate 2.1 t C/ha/yr x 44/12 = 7.7 t CO2/ha/yr; above-ground biomass carbon stock at harvest 63 t C/ha, reached over the 30-year harvest/maturity cycle, x 44/12 = 231 t CO2/ha. Soil carbon under the trees is not counted.');
