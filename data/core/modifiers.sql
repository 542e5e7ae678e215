-- Modifiers and their classes. Variable modifiers (Mod Type 2) are the mitigation levers the
-- search tries; fixed ones (Mod Type 1) describe how the farm is set up and are kept. Classes
-- Type 2 allows one class at a time, 1 several together. The usual practice of a lever (classes
-- 1, 7, 9, 11, 14 and 16) stands in the keys of the factor rows like every other class: the
-- search varies only the modifiers whose classes appear in the rows a farm's calculation read,
-- so a farm with the usual practice is offered the alternatives only because that practice is
-- keyed.
--
-- Capital and annual cost scores (0 none to 5 very high) are this project's qualitative
-- ratings of what adopting the class involves; the economic phrases say why.

INSERT INTO [Modifiers] ([Modifier ID], [Modifier Name], [Mod Type], [Classes Type]) VALUES
(1, 'Methane-inhibiting feed additive', 2, 2),
(2, 'Dairy manure storage', 1, 2),
(3, 'Pig manure storage', 1, 2),
(4, 'Slurry store crust', 2, 2),
(5, 'Nitrification inhibitor', 2, 2),
(6, 'Tillage', 2, 2),
(7, 'Winter cover crops', 2, 2),
(8, 'Grassland management', 2, 2),
(9, 'Laying hen manure', 1, 2),
(10, 'Liming material', 1, 1);

INSERT INTO [Modifier Classes] ([Class ID], [Class Name], [Mod ID], [Mod Type], [Capital costs], [Annual costs]) VALUES
(1, 'No additive', 1, 2, '0', '0'),
(2, '3-NOP (3-nitrooxypropanol)', 1, 2, '0', '3'),
(3, 'Liquid slurry', 2, 1, '0', '0'),
(4, 'Solid manure (farmyard manure)', 2, 1, '0', '0'),
(5, 'Liquid slurry', 3, 1, '0', '0'),
(6, 'Solid manure (farmyard manure)', 3, 1, '0', '0'),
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
(19, 'Dry manure (with or without litter)', 9, 1, '0', '0'),
(20, 'Liquid manure', 9, 1, '0', '0'),
(21, 'Ground limestone', 10, 1, '0', '0'),
(22, 'Dolomite', 10, 1, '0', '0');

INSERT INTO [Mod Class Economics] ([Class ID], [Mod ID], [Class Name], [Economic info]) VALUES
(2, 1, '3-NOP (3-nitrooxypropanol)', 'A bought additive mixed into the ration every day: a running cost, no investment.'),
(2, 1, '3-NOP (3-nitrooxypropanol)', 'Hristov et al. (2015) found no loss of feed intake or milk yield.'),
(8, 4, 'Natural crust on the slurry', 'Nothing to buy: the crust forms on slurry that is stored without stirring.'),
(10, 5, 'Nitrification inhibitor (DCD or DMPP)', 'Bought with the fertiliser every season: a running cost, no investment.'),
(12, 6, 'Reduced tillage', 'Needs cultivation equipment for shallow, non-inversion tillage.'),
(12, 6, 'Reduced tillage', 'Fewer and shallower passes take less tractor time.'),
(13, 6, 'No-till', 'Needs a direct drill; the crop is sown without cultivation.'),
(15, 7, 'Winter cover crop (non-legume)', 'Seed and an extra drilling pass every autumn.'),
(17, 8, 'Improved grassland, medium input', 'Reseeding, liming and fertiliser cost money.'),
(18, 8, 'Improved grassland, high input', 'Reseeding, liming and more fertiliser every year cost money.');
