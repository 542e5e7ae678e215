-- Release date of this content (day/month/year), compared with the update server's date.

INSERT INTO [Version] ([Version]) VALUES ('13/12/2026');
