-- Modifiers and their classes. Variable modifiers (Mod Type 2) are the mitigation levers the
-- search tries; fixed ones (Mod Type 1) describe how the farm is set up and are kept. Classes
-- Type 2 allows one class at a time, 1 several together. The usual practice of a lever (classes
-- 1, 7, 9, 11, 14, 16, 24, 27, 33, 35, 37 and 39) stands in the keys of the factor rows like every other
-- class: the search varies only the modifiers whose classes appear in the rows a farm's calculation read,
-- so a farm with the usual practice is offered the alternatives only because that practice is
-- keyed. A lever is keyed only on the components it changes: the slurry cover on the slurry
-- stores, the spreading method on the indirect N2O of slurry N, the crude protein of the diet on
-- the housed manure whose ammonia it lowers, the fertiliser N rate on both N2O paths of
-- mineral fertiliser, the acidification of slurry in the house on the pig slurry stores, the
-- urease inhibitor on the indirect N2O of mineral fertiliser (its ammonia), the incorporation of
-- solid manure on the indirect N2O of solid manure N spread on land.
--
-- Capital and annual cost scores (0 to 5) follow the rule and the bands in data/core/README.md:
-- the investment a typical farm makes to adopt the class, and the change of its running costs
-- per year; the economic phrases say what the money buys. The usual practice scores 0 and 0.

INSERT INTO [Modifiers] ([Modifier ID], [Modifier Name], [Mod Type], [Classes Type]) VALUES
(1, 'Methane-inhibiting feed additive', 2, 2),
(4, 'Slurry store cover', 2, 2),
(5, 'Nitrification inhibitor', 2, 2),
(6, 'Tillage', 2, 2),
(7, 'Winter cover crops', 2, 2),
(8, 'Grassland management', 2, 2),
(9, 'Laying hen manure', 1, 2),
(10, 'Liming material', 1, 1),
(11, 'Slurry spreading method', 2, 2),
(12, 'Dietary crude protein', 2, 2),
(13, 'Fertiliser N rate', 2, 2),
(14, 'Slurry acidification', 2, 2),
(15, 'Urease inhibitor', 2, 2),
(16, 'Incorporation of spread solid manure', 2, 2);

INSERT INTO [Modifier Classes] ([Class ID], [Class Name], [Mod ID], [Mod Type], [Capital costs], [Annual costs]) VALUES
(1, 'No additive', 1, 2, '0', '0'),
(2, '3-NOP (3-nitrooxypropanol)', 1, 2, '0', '3'),
(7, 'No crust on the slurry', 4, 2, '0', '0'),
(8, 'Natural crust on the slurry', 4, 2, '0', '0'),
(9, 'No inhibitor', 5, 2, '0', '0'),
(10, 'Nitrification inhibitor (DCD or DMPP)', 5, 2, '0', '2'),
(11, 'Full (plough) tillage', 6, 2, '0', '0'),
(12, 'Reduced tillage', 6, 2, '3', '0'),
(13, 'No-till', 6, 2, '4', '0'),
(14, 'No cover crop', 7, 2, '0', '0'),
(15, 'Winter cover crop (non-legume)', 7, 2, '1', '2'),
(16, 'Nominally managed grassland', 8, 2, '0', '0'),
(17, 'Improved grassland, medium input', 8, 2, '2', '2'),
(18, 'Improved grassland, high input', 8, 2, '2', '3'),
(19, 'Dry manure without litter', 9, 1, '0', '0'),
(20, 'Liquid manure', 9, 1, '0', '0'),
(21, 'Ground limestone', 10, 1, '0', '0'),
(22, 'Dolomite', 10, 1, '0', '0'),
(23, 'Manure on litter', 9, 1, '0', '0'),
(24, 'Broadcast (splash plate)', 11, 2, '0', '0'),
(25, 'Trailing shoe', 11, 2, '4', '1'),
(26, 'Shallow injection (open slot)', 11, 2, '4', '2'),
(27, 'Usual crude protein', 12, 2, '0', '0'),
(28, 'Crude protein 2 percentage points lower', 12, 2, '0', '1'),
(29, 'Nitrate (2.1% of the ration dry matter)', 1, 2, '0', '3'),
(30, 'Added fat (3 percentage points more fat in the ration)', 1, 2, '0', '3'),
(31, 'Floating cover (plastic sheeting)', 4, 2, '3', '1'),
(32, 'Rigid cover (tight lid, roof or tent)', 4, 2, '4', '0'),
(33, 'Usual fertiliser N rate', 13, 2, '0', '0'),
(34, 'Fertiliser N rate 20% lower', 13, 2, '0', '0'),
(35, 'Slurry not acidified', 14, 2, '0', '0'),
(36, 'Slurry acidified in the house (sulphuric acid, pH below 6)', 14, 2, '5', '3'),
(37, 'No urease inhibitor', 15, 2, '0', '0'),
(38, 'Urea treated with a urease inhibitor (NBPT)', 15, 2, '0', '2'),
(39, 'Solid manure left on the surface', 16, 2, '0', '0'),
(40, 'Solid manure incorporated within an hour of spreading', 16, 2, '0', '2');

INSERT INTO [Mod Class Economics] ([Class ID], [Mod ID], [Class Name], [Economic info]) VALUES
(1, 1, 'No additive', 'The usual practice: nothing to buy.'),
(2, 1, '3-NOP (3-nitrooxypropanol)', 'A bought additive mixed into the ration every day: a running cost, no investment.'),
(2, 1, '3-NOP (3-nitrooxypropanol)', 'Hristov et al. (2015) found no loss of feed intake or milk yield.'),
(7, 4, 'No crust on the slurry', 'The usual practice: nothing to buy.'),
(8, 4, 'Natural crust on the slurry', 'Nothing to buy: the crust forms on slurry that is stored without stirring.'),
(9, 5, 'No inhibitor', 'The usual practice: nothing to buy.'),
(10, 5, 'Nitrification inhibitor (DCD or DMPP)', 'Bought with the fertiliser every season: a running cost, no investment.'),
(11, 6, 'Full (plough) tillage', 'The usual practice: no new equipment.'),
(12, 6, 'Reduced tillage', 'Needs cultivation equipment for shallow, non-inversion tillage.'),
(12, 6, 'Reduced tillage', 'Fewer and shallower passes take less tractor time.'),
(13, 6, 'No-till', 'Needs a direct drill; the crop is sown without cultivation.'),
(14, 7, 'No cover crop', 'The usual practice: nothing to buy.'),
(15, 7, 'Winter cover crop (non-legume)', 'Seed and an extra drilling pass every autumn.'),
(16, 8, 'Nominally managed grassland', 'The usual practice: nothing to buy.'),
(17, 8, 'Improved grassland, medium input', 'Reseeding, liming and fertiliser cost money.'),
(18, 8, 'Improved grassland, high input', 'Reseeding, liming and more fertiliser every year cost money.'),
(24, 11, 'Broadcast (splash plate)', 'The usual practice: no new equipment.'),
(25, 11, 'Trailing shoe', 'Needs a trailing-shoe applicator on the tanker, or a contractor who has one.'),
(25, 11, 'Trailing shoe', 'More of the slurry nitrogen reaches the crop, so less fertiliser need be bought.'),
(26, 11, 'Shallow injection (open slot)', 'Needs an injector on the tanker, or a contractor who has one; it pulls harder and works more slowly than a shoe.'),
(26, 11, 'Shallow injection (open slot)', 'More of the slurry nitrogen reaches the crop, so less fertiliser need be bought.'),
(27, 12, 'Usual crude protein', 'The usual practice: the ration as it is.'),
(28, 12, 'Crude protein 2 percentage points lower', 'A reformulated ration: less protein feed, and for pigs bought amino acids in its place; no investment.'),
(28, 12, 'Crude protein 2 percentage points lower', 'Fed to requirement, the animals grow and yield as before; overcut, performance falls.'),
(29, 1, 'Nitrate (2.1% of the ration dry matter)', 'A bought supplement fed every day in place of part of the protein feed: a running cost, no investment.'),
(29, 1, 'Nitrate (2.1% of the ration dry matter)', 'Nitrate must be introduced over several weeks and fed evenly through the day: too much at once poisons the animals.'),
(30, 1, 'Added fat (3 percentage points more fat in the ration)', 'Oilseeds or fat supplements bought for the ration every day: a running cost, no investment.'),
(30, 1, 'Added fat (3 percentage points more fat in the ration)', 'Too much fat lowers fibre digestion and feed intake; rations rarely carry more than 6 or 7% fat in all.'),
(31, 4, 'Floating cover (plastic sheeting)', 'Plastic sheeting floated on the slurry: a one-off purchase for the store, with repairs every year.'),
(31, 4, 'Floating cover (plastic sheeting)', 'Rain is kept out, so there is less slurry to store and spread.'),
(32, 4, 'Rigid cover (tight lid, roof or tent)', 'A roof, lid or tent built over the store: a large investment, little upkeep.'),
(32, 4, 'Rigid cover (tight lid, roof or tent)', 'Rain is kept out, so there is less slurry to store and spread.'),
(33, 13, 'Usual fertiliser N rate', 'The usual practice: the fertiliser as it is bought now.'),
(34, 13, 'Fertiliser N rate 20% lower', 'A fifth less fertiliser to buy every year: a saving, no investment.'),
(34, 13, 'Fertiliser N rate 20% lower', 'Where the usual rate is above the crop''s need, yields hold; where it is not, yields fall, which the saving must be set against.'),
(35, 14, 'Slurry not acidified', 'The usual practice: nothing to buy.'),
(36, 14, 'Slurry acidified in the house (sulphuric acid, pH below 6)', 'A plant that pumps slurry from the house to a process tank, adds sulphuric acid and returns it: a large investment, with acid and upkeep to pay every year.'),
(36, 14, 'Slurry acidified in the house (sulphuric acid, pH below 6)', 'Kai et al. (2008) found the acidified slurry worth 43% more as fertiliser than untreated slurry, so less fertiliser need be bought; sulphuric acid is corrosive and needs safe handling.'),
(37, 15, 'No urease inhibitor', 'The usual practice: nothing to buy.'),
(38, 15, 'Urea treated with a urease inhibitor (NBPT)', 'Urea bought ready treated with the inhibitor every season, at a higher price than untreated urea: a running cost, no investment.'),
(38, 15, 'Urea treated with a urease inhibitor (NBPT)', 'For urea and fertilisers that contain urea only: the inhibitor slows the breakdown of urea in the soil.'),
(38, 15, 'Urea treated with a urease inhibitor (NBPT)', 'Cantarella et al. (2018) report yields about 6% higher (0.8 to 10.2% by crop) with NBPT-treated urea than with untreated urea.'),
(39, 16, 'Solid manure left on the surface', 'The usual practice: no extra field work.'),
(40, 16, 'Solid manure incorporated within an hour of spreading', 'A plough or disc and a second tractor and driver working right behind the spreader: tractor time and labour at every spreading, no new equipment where the farm has a plough.'),
(40, 16, 'Solid manure incorporated within an hour of spreading', 'For arable land before cultivation only: manure spread on grass or a growing crop cannot be ploughed in.');
