-- Class occurrences for the class-by-component table. Components in stored order: 12, 5 (first
-- level), 20, 30 (empty keys only), 7. Classes in stored order: 17, 3, 1, 11, 7, 50 (in no key).
-- Component 99 has factor rows but no [Components] row; class 21 occurs in a key but has no
-- [Modifier Classes] row. Rows of component 7 come first in [Emissions], so the written order
-- must follow [Components], not the factor rows.
INSERT INTO [Components] VALUES
    (12, 'Twelve', 1, 2, 0), (5, 'Five', 1, 1, 0), (20, 'Twenty', 1, 2, 0), (30, 'Thirty', 1, 2, 0),
    (7, 'Seven', 1, 2, 0);
INSERT INTO [Modifier Classes] ([Class ID], [Mod ID], [Mod Type]) VALUES
    (17, 1, 2), (3, 2, 1), (1, 3, 2), (11, 3, 2), (7, 4, 2), (50, 5, 2);
INSERT INTO [Emissions] ([Component ID], [Modifiers]) VALUES
    (7, '-111-'), (7, '-3-'), (12, '-3-17-'), (12, '-17-'), (20, '-11-'), (20, '-21-'), (30, ''), (30, NULL),
    (99, '-3-');
INSERT INTO [Sequestration] ([Component ID], [Modifiers]) VALUES (5, '-1-'), (30, '--');
INSERT INTO [Economic] ([Component ID], [Modifiers]) VALUES (20, '-7-');
INSERT INTO [Other impacts] ([Component ID], [Modifiers]) VALUES (12, '-3-'), (7, '--');
INSERT INTO [Energy] ([Component ID], [Modifiers]) VALUES (12, '-17-'), (12, '-03-');
