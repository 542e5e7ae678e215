-- Case studies: field evidence behind a mitigation option, each from a published source.

INSERT INTO [Case Studies] ([CS ID], [CS Name], [Country], [Farm Type], [Description]) VALUES
(1, 'Penn State 3-NOP dairy trial', 'United States', 'Dairy',
 'Forty-eight Holstein cows at the Pennsylvania State University dairy barns fed 3-nitrooxypropanol in the ration for 12 weeks (Hristov et al. 2015, Proceedings of the National Academy of Sciences 112: 10663-10668).');

INSERT INTO [Case Studies Mitigation] ([MO ID], [CS ID], [MO Name], [Description], [Effect], [Notes]) VALUES
(1, 1, '3-NOP fed to dairy cows', '3-nitrooxypropanol mixed into the total mixed ration.',
 'Enteric methane emission about 30% lower over the 12 weeks; feed intake and milk yield not reduced.',
 'Hristov et al. 2015.');
