-- Enterprises, components and their hierarchy.
--
-- Enterprises are the Typology rows of level "Enterprise (EID)"; their Level ID is the
-- enterprise ID that [Enterprise Stucture] and [Data Items] use. First-level components are the
-- livestock groups, land uses and farm-wide inputs; second-level components are the emission
-- and sequestration sources under them. Whole-farm inputs (fertilisers, fuel, trees) belong to
-- every enterprise and are listed once whichever enterprises a farm has.

INSERT INTO [Typology] ([Type ID], [Level], [Description], [Level ID]) VALUES
(1, 'Enterprise (EID)', 'Dairy', 1),
(2, 'Enterprise (EID)', 'Beef', 2),
(3, 'Enterprise (EID)', 'Sheep', 3),
(4, 'Enterprise (EID)', 'Pigs', 4),
(5, 'Enterprise (EID)', 'Poultry', 5),
(6, 'Enterprise (EID)', 'Arable', 6),
(7, 'Enterprise (EID)', 'Grassland', 7);

INSERT INTO [Component Categories] ([Category ID], [Category Name]) VALUES
(1, 'Livestock'),
(2, 'Manure management'),
(3, 'Soils and fertilisers'),
(4, 'Energy'),
(5, 'Carbon sequestration');

-- Component 7 with data item 45 and component 27 with data item 15 are the percentage pairs of
-- the reduced-quantity analysis: the dung and urine left at pasture follows 100 minus the share
-- of the year the cattle are housed. No component 60 exists, so the pair (60, 52) never occurs.
INSERT INTO [Components] ([Component ID], [Component Name], [Component Category], [Type], [Crop ID]) VALUES
(1, 'Dairy cows', 1, 1, 0),
(2, 'Beef cattle', 1, 1, 0),
(3, 'Sheep', 1, 1, 0),
(4, 'Pigs', 1, 1, 0),
(5, 'Poultry', 1, 1, 0),
(6, 'Arable land', 3, 1, 0),
(7, 'Dairy cows: dung and urine at pasture', 2, 2, 0),
(8, 'Grassland', 3, 1, 0),
(9, 'Fertilisers, manures and lime', 3, 1, 0),
(10, 'Fuel and electricity', 4, 1, 0),
(11, 'Trees and hedgerows', 5, 1, 0),
(12, 'Dairy cows: enteric fermentation', 1, 2, 0),
(13, 'Dairy cows: housed slurry', 2, 2, 0),
(14, 'Beef cattle: enteric fermentation', 1, 2, 0),
(15, 'Beef cattle: housed manure management', 2, 2, 0),
(16, 'Sheep: enteric fermentation', 1, 2, 0),
(17, 'Sheep: manure', 2, 2, 0),
(18, 'Finishing pigs: enteric fermentation', 1, 2, 0),
(19, 'Finishing pigs: slurry', 2, 2, 0),
(20, 'Laying hens: manure management', 2, 2, 0),
(21, 'Broilers: manure management', 2, 2, 0),
(22, 'Arable soils: tillage and cover crops', 5, 2, 0),
(23, 'Grassland soils: grassland management', 5, 2, 0),
(24, 'Mineral fertiliser N: direct N2O', 3, 2, 0),
(25, 'Mineral fertiliser N: indirect N2O', 3, 2, 0),
(26, 'Slurry N applied to land: direct N2O', 3, 2, 0),
(27, 'Beef cattle: dung and urine at pasture', 2, 2, 0),
(28, 'Slurry N applied to land: indirect N2O', 3, 2, 0),
(29, 'Urea: CO2', 3, 2, 0),
(30, 'Lime: CO2', 3, 2, 0),
(31, 'Diesel combustion', 4, 2, 0),
(32, 'Grid electricity', 4, 2, 0),
(33, 'Woody biomass growth', 5, 2, 0),
(34, 'Dairy cows: housed solid manure', 2, 2, 0),
(35, 'Finishing pigs: solid manure', 2, 2, 0),
(36, 'Breeding pigs: enteric fermentation', 1, 2, 0),
(37, 'Breeding pigs: slurry', 2, 2, 0),
(38, 'Breeding pigs: solid manure', 2, 2, 0),
(39, 'Wheat: crop residues', 3, 2, 0),
(40, 'Barley: crop residues', 3, 2, 0),
(41, 'Heating oil combustion', 4, 2, 0),
(42, 'LPG combustion', 4, 2, 0),
(43, 'Natural gas combustion', 4, 2, 0),
(44, 'Petrol combustion', 4, 2, 0),
(45, 'Solid manure N applied to land: direct N2O', 3, 2, 0),
(46, 'Solid manure N applied to land: indirect N2O', 3, 2, 0),
(47, 'Urea N: direct N2O', 3, 2, 0),
(48, 'Urea N: indirect N2O', 3, 2, 0);

INSERT INTO [Enterprise Stucture] ([Parent ID], [Child ID]) VALUES
(1, 1), (1, 8), (1, 9), (1, 10), (1, 11),
(2, 2), (2, 8), (2, 9), (2, 10), (2, 11),
(3, 3), (3, 8), (3, 9), (3, 10), (3, 11),
(4, 4), (4, 9), (4, 10), (4, 11),
(5, 5), (5, 9), (5, 10), (5, 11),
(6, 6), (6, 9), (6, 10), (6, 11),
(7, 8), (7, 9), (7, 10), (7, 11);

-- Autocheck 1 where a source always comes with its parent: the enteric fermentation and grazing
-- of a livestock group, the soil carbon of a land use, and both N2O paths of mineral fertiliser.
-- Housed manure is one component per storage (slurry or solid), so the slurry levers are offered
-- only where slurry is stored; the user ticks the storage the farm has, as for poultry types,
-- breeding pigs, crops, slurry and solid manure N, urea, lime and each fuel. Slurry and solid
-- manure spread on land are separate components for the same reason: only slurry can be spread
-- by trailing shoe or injector.
INSERT INTO [Component Structure] ([Parent ID], [Child ID], [Autocheck]) VALUES
(1, 12, 1), (1, 13, 0), (1, 34, 0), (1, 7, 1),
(2, 14, 1), (2, 15, 1), (2, 27, 1),
(3, 16, 1), (3, 17, 1),
(4, 18, 1), (4, 19, 0), (4, 35, 0), (4, 36, 0), (4, 37, 0), (4, 38, 0),
(5, 20, 0), (5, 21, 0),
(6, 22, 1), (6, 39, 0), (6, 40, 0),
(8, 23, 1),
(9, 24, 1), (9, 25, 1), (9, 26, 0), (9, 28, 0), (9, 45, 0), (9, 46, 0), (9, 29, 0), (9, 30, 0),
(9, 47, 0), (9, 48, 0),
(10, 31, 0), (10, 32, 0), (10, 41, 0), (10, 42, 0), (10, 43, 0), (10, 44, 0),
(11, 33, 1);
