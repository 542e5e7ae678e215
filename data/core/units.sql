-- Units of the factor rows. Values are tonnes of gas per unit of the data item the calculation
-- multiplies them by, so that a data item times its factor gives tonnes.

INSERT INTO [Units] ([Unit_ID], [Unit_text], [Unit_short]) VALUES
(1, 'tonnes per head per year', 't/head/yr'),
(2, 'tonnes per kg of nitrogen applied', 't/kg N'),
(3, 'tonnes per tonne applied', 't/t'),
(4, 'tonnes per litre', 't/l'),
(5, 'tonnes per kWh', 't/kWh'),
(6, 'tonnes CO2 per hectare per year', 't CO2/ha/yr'),
(7, 'impact score (0 to 10)', 'score'),
(8, 'MJ per litre', 'MJ/l'),
(9, 'MJ per kWh', 'MJ/kWh');
