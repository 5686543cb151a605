// The reference side of the save-file interop tests: the runtime's own BinaryFormatter reading and
// writing the game's station and catalog files through the record declarations of Records.cs.
//
//   nrbf-peer cases                      names of the write cases, one a line
//   nrbf-peer write <case> <file>        writes one case
//   nrbf-peer dump <file>                prints the file's graph as JSON
//   nrbf-peer check <file> <case>        reads the file and compares it with the case, field for field
//   nrbf-peer selftest                   every case through the runtime's own write and read
//   nrbf-peer bench <iterations> [file]  serialise and deserialise timings of the late-game graph
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using com.Kelmora.Farholm.Scripts;
using com.Kelmora.Farholm.Scripts.Attributes;
using com.Kelmora.Farholm.Scripts.Expeditions;
using com.Kelmora.Farholm.Scripts.Personnel;
using com.Kelmora.Farholm.Scripts.Plans;
using com.Kelmora.Farholm.Scripts.Research;
using com.Kelmora.Farholm.Scripts.Saves;
using com.Kelmora.Farholm.Scripts.Ships;
using com.Kelmora.Farholm.Scripts.StationComponents;
using com.Kelmora.Farholm.Scripts.Welcome;

// Lets a stream name the game's records under any library: a class is found by its name in the
// records library. Every library the stream named is kept so a test can still insist on the right one.
sealed class RecordsBinder : SerializationBinder
{
    static readonly Assembly Records = typeof(SaveData).Assembly;
    public readonly SortedSet<string> Libraries = new SortedSet<string>(StringComparer.Ordinal);

    public override Type BindToType(string assemblyName, string typeName)
    {
        if (!IsSystemLibrary(assemblyName))
        {
            Libraries.Add(assemblyName);
            Type own = Records.GetType(typeName);
            if (own == null)
                throw new SerializationException("no record class named '" + typeName + "'");
            return own;
        }
        // Generic arguments carry their own library names, e.g. List`1[[X, Lib, Version=...]].
        string rewritten = RewriteArguments(typeName);
        Type t = Type.GetType(rewritten + ", " + assemblyName);
        if (t == null)
            throw new SerializationException("cannot resolve '" + typeName + "' from '" + assemblyName + "'");
        return t;
    }

    static bool IsSystemLibrary(string name)
    {
        return name.StartsWith("mscorlib,", StringComparison.Ordinal) || name == "mscorlib";
    }

    string RewriteArguments(string typeName)
    {
        var sb = new StringBuilder();
        int i = 0;
        while (i < typeName.Length)
        {
            int open = typeName.IndexOf("[[", i, StringComparison.Ordinal);
            if (open < 0) { sb.Append(typeName, i, typeName.Length - i); break; }
            int close = typeName.IndexOf("]]", open, StringComparison.Ordinal);
            if (close < 0) { sb.Append(typeName, i, typeName.Length - i); break; }
            sb.Append(typeName, i, open + 2 - i);
            string inner = typeName.Substring(open + 2, close - open - 2);
            int comma = inner.IndexOf(',');
            if (comma > 0)
            {
                string argName = inner.Substring(0, comma);
                string argLibrary = inner.Substring(comma + 1).TrimStart();
                if (!IsSystemLibrary(argLibrary))
                {
                    Libraries.Add(argLibrary);
                    inner = argName + ", " + Records.FullName;
                }
            }
            sb.Append(inner).Append("]]");
            i = close + 2;
        }
        return sb.ToString();
    }
}

// A deterministic JSON view of a graph: objects list their members in the order the serialiser
// writes them, lists only their first Count elements, floats widen exactly to double, date-times
// are {"kind","ticks"}. Built as a tree first so two graphs can be compared with a path to the difference.
static class Dump
{
    public sealed class Obj { public readonly List<KeyValuePair<string, object>> Members = new List<KeyValuePair<string, object>>(); }
    public sealed class Arr { public readonly List<object> Items = new List<object>(); }
    public sealed class Num { public readonly string Text; public Num(string t) { Text = t; } }

    public static object Tree(object o)
    {
        if (o == null) return null;
        if (o is string) return o;
        if (o is bool) return o;
        Type t = o.GetType();
        if (t.IsEnum) return new Num(Convert.ToInt64(o, CultureInfo.InvariantCulture).ToString(CultureInfo.InvariantCulture));
        if (o is int) return new Num(((int)o).ToString(CultureInfo.InvariantCulture));
        if (o is long) return new Num(((long)o).ToString(CultureInfo.InvariantCulture));
        if (o is float) return new Num(((double)(float)o).ToString("G17", CultureInfo.InvariantCulture));
        if (o is double) return new Num(((double)o).ToString("G17", CultureInfo.InvariantCulture));
        if (o is DateTime)
        {
            var d = (DateTime)o;
            var obj = new Obj();
            obj.Members.Add(new KeyValuePair<string, object>("kind", new Num(((int)d.Kind).ToString(CultureInfo.InvariantCulture))));
            obj.Members.Add(new KeyValuePair<string, object>("ticks", new Num(d.Ticks.ToString(CultureInfo.InvariantCulture))));
            return obj;
        }
        if (o is IList)
        {
            var arr = new Arr();
            foreach (object e in (IList)o) arr.Items.Add(Tree(e));
            return arr;
        }
        var rec = new Obj();
        foreach (MemberInfo m in FormatterServices.GetSerializableMembers(t))
        {
            var f = (FieldInfo)m;
            rec.Members.Add(new KeyValuePair<string, object>(f.Name, Tree(f.GetValue(o))));
        }
        return rec;
    }

    public static void Write(StringBuilder sb, object node)
    {
        if (node == null) { sb.Append("null"); return; }
        if (node is bool) { sb.Append((bool)node ? "true" : "false"); return; }
        if (node is string) { WriteString(sb, (string)node); return; }
        if (node is Num) { sb.Append(((Num)node).Text); return; }
        if (node is Arr)
        {
            sb.Append('[');
            bool first = true;
            foreach (object e in ((Arr)node).Items) { if (!first) sb.Append(','); first = false; Write(sb, e); }
            sb.Append(']');
            return;
        }
        sb.Append('{');
        bool firstMember = true;
        foreach (var kv in ((Obj)node).Members)
        {
            if (!firstMember) sb.Append(',');
            firstMember = false;
            WriteString(sb, kv.Key);
            sb.Append(':');
            Write(sb, kv.Value);
        }
        sb.Append('}');
    }

    // Everything outside printable ASCII is escaped, so the output's bytes never depend on the console encoding.
    static void WriteString(StringBuilder sb, string s)
    {
        sb.Append('"');
        foreach (char c in s)
        {
            if (c == '"') sb.Append("\\\"");
            else if (c == '\\') sb.Append("\\\\");
            else if (c < 0x20 || c > 0x7e) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        sb.Append('"');
    }

    // Null when the trees agree, else the path of the first difference and both values.
    public static string Difference(object a, object b, string path)
    {
        if (a == null || b == null)
            return a == null && b == null ? null : path + ": " + Text(a) + " vs " + Text(b);
        if (a.GetType() != b.GetType()) return path + ": " + Text(a) + " vs " + Text(b);
        if (a is Obj)
        {
            var ma = ((Obj)a).Members;
            var mb = ((Obj)b).Members;
            if (ma.Count != mb.Count) return path + ": " + ma.Count + " members vs " + mb.Count;
            for (int i = 0; i < ma.Count; i++)
            {
                if (ma[i].Key != mb[i].Key) return path + ": member " + ma[i].Key + " vs " + mb[i].Key;
                string d = Difference(ma[i].Value, mb[i].Value, path + "." + ma[i].Key);
                if (d != null) return d;
            }
            return null;
        }
        if (a is Arr)
        {
            var ia = ((Arr)a).Items;
            var ib = ((Arr)b).Items;
            if (ia.Count != ib.Count) return path + ": " + ia.Count + " elements vs " + ib.Count;
            for (int i = 0; i < ia.Count; i++)
            {
                string d = Difference(ia[i], ib[i], path + "[" + i + "]");
                if (d != null) return d;
            }
            return null;
        }
        return Text(a) == Text(b) ? null : path + ": " + Text(a) + " vs " + Text(b);
    }

    public static string Text(object node)
    {
        var sb = new StringBuilder();
        Write(sb, node);
        string s = sb.ToString();
        return s.Length > 200 ? s.Substring(0, 200) + "..." : s;
    }
}

// The graphs the game must read back. Values are fixed (no clock, no random) so that every run and
// every machine writes the same files.
static class Cases
{
    static readonly DateTime Base = new DateTime(2025, 3, 14, 9, 26, 53, DateTimeKind.Local).AddTicks(1234567);

    static DateTime At(double minutes) { return Base.AddTicks((long)(minutes * TimeSpan.TicksPerMinute)); }

    public static readonly SortedDictionary<string, Func<object>> Table = new SortedDictionary<string, Func<object>>(StringComparer.Ordinal)
    {
        { "away-45-minutes", Away45Minutes },
        { "new-game", NewGame },
        { "first-module-idle", () => TwoModules(firstUpgrading: false) },
        { "first-module-upgrading", () => TwoModules(firstUpgrading: true) },
        { "spare-capacity", SpareCapacity },
        { "trailing-nulls", TrailingNulls },
        { "strings", Strings },
        { "guests", Guests },
        { "nullables-absent", NullablesAbsent },
        { "nullables-present", NullablesPresent },
        { "numbers", Numbers },
        { "construction-item", ConstructionEntry },
        { "late-game", LateGame },
        { "catalog", Catalog },
    };

    // A station quit at 07:15 on the 1st of March 2026, for a start at 08:00 that day: a mining drone
    // was out on minerals, the agriculture hub grows organic matter, the drone control module is at
    // level 1 and nothing scans.
    static object Away45Minutes()
    {
        var d = new SaveData();
        d.saveTime = new DateTime(2026, 3, 1, 7, 15, 0, DateTimeKind.Local);
        d.lastLoggedDate = d.saveTime;
        d.money = 100;
        d.crystal = 10;
        d.firstExpeditionStarted = true;
        foreach (var kind in new[] { d.workerDroneData, d.miningDroneData, d.combatDroneData })
        {
            kind.level = 1;
            kind.isLocked = false;
        }
        var station = new SpaceStationData();
        station.mineral = 1000;
        station.gas = 200;
        station.organic = 50;
        station.stationModules.Add(new StationModuleData(StationModuleTypes.CommandCenter) { moduleLevel = 1, isLocked = false, structuralIntegrity = 100 });
        station.stationModules.Add(new StationModuleData(StationModuleTypes.DroneControl) { moduleLevel = 1, isLocked = false, structuralIntegrity = 100 });
        station.stationModules.Add(new StationModuleData(StationModuleTypes.AgricultureHub) { moduleLevel = 1, isLocked = false, structuralIntegrity = 100 });
        var types = new[] { ShipType.WorkerDrone, ShipType.MiningDrone, ShipType.CombatDrone };
        for (int i = 0; i < types.Length; i++)
        {
            var ship = Ship(i, types[i]);
            ship.level = 1;
            ship.durability = 1;
            ship.isActive = types[i] == ShipType.MiningDrone;
            station.shipList.Add(ship);
        }
        d.nextShipId = 3;
        d.starSystems.Add(new StarSystem { spaceStation = station, jumpGates = new List<JumpGateData>() });
        return d;
    }

    // What the welcome view saves on the very first run: a default record with no star system yet.
    static object NewGame()
    {
        var d = new SaveData();
        d.saveTime = Base;
        return d;
    }

    static SaveData WithStation(out SpaceStationData station)
    {
        var d = new SaveData();
        d.saveTime = Base;
        d.lastLoggedDate = At(-90);
        d.nextVideoTime = At(30);
        station = new SpaceStationData();
        station.mineral = 1250.5;
        station.gas = 310;
        station.argon = 3;
        d.starSystems.Add(new StarSystem { spaceStation = station, jumpGates = new List<JumpGateData>() });
        return d;
    }

    static StationModuleData Module(StationModuleTypes type, int level, DateTime? upgrade)
    {
        var m = new StationModuleData(type);
        m.moduleLevel = level;
        m.isLocked = level == 0;
        m.upgradeCompleteTime = upgrade;
        m.components.Add(new ModuleComponentData
        {
            attributeType = StationAttribyteTypes.Communications + (int)type,
            moduleType = type,
            title = type + " core",
            description = "Core of the " + type,
            level = level,
            assignedWorkers = 1,
            boxLocation = new float[] { 12.5f * (int)type, -40f, 0f },
        });
        return m;
    }

    // The class record of StationModuleData is written for the first module, so whether its upgrade
    // time is absent or present decides how the member is declared for every later module.
    static object TwoModules(bool firstUpgrading)
    {
        SpaceStationData s;
        var d = WithStation(out s);
        s.stationModules.Add(Module(StationModuleTypes.CommandCenter, 2, firstUpgrading ? (DateTime?)At(60) : null));
        s.stationModules.Add(Module(StationModuleTypes.DroneControl, 1, firstUpgrading ? null : (DateTime?)At(45)));
        s.stationModules.Add(Module(StationModuleTypes.Industry, 0, null));
        return d;
    }

    // Capacity 8 with 5 elements: three null slots after the last element.
    static object SpareCapacity()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        s.storage = new List<InventoryItemData>(8);
        for (int i = 0; i < 5; i++) s.storage.Add(new InventoryItemData { id = 100 + i, count = i * 3, pricePerUnit = 25 + i });
        var e = new ExpeditionSaveData
        {
            expeditionId = 2, id = 7, coins = 150, difficulty = 1, selectedPower = 40, completeTime = At(120),
            resources = new List<com.Kelmora.Farholm.Scripts.Attributes.Attribute>(8),
            items = new List<int>(8), countList = new List<int>(8),
        };
        for (int i = 0; i < 5; i++)
        {
            e.resources.Add(new com.Kelmora.Farholm.Scripts.Attributes.Attribute { name = "r" + i, value = i + 0.25f, attribute = (AttributeType)i });
            e.items.Add(10 + i);
            e.countList.Add(i + 1);
        }
        s.currentExpeditions.Add(e);
        return d;
    }

    // Long null runs: 300 trailing slots in the record lists, plus int lists with the same spare room.
    static object TrailingNulls()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        s.shipList.Add(Ship(1, ShipType.MiningDrone));
        s.shipList.Add(Ship(2, ShipType.WorkerDrone));
        s.shipList.Capacity = s.shipList.Count + 300;
        for (int i = 0; i < 3; i++) s.guests.Add(Guest(i));
        s.guests.Capacity = s.guests.Count + 300;
        d.weeklyRewards = new List<DailyReward>(301) { new DailyReward(4, 500) };
        var e = new ExpeditionSaveData { id = 1, completeTime = At(10), resources = new List<com.Kelmora.Farholm.Scripts.Attributes.Attribute>(300), items = new List<int>(302) { 5, 6 }, countList = new List<int>(302) { 1, 2 } };
        s.completedExpeditions.Add(e);
        // A 255-slot run and a 256-slot run straddle the two null-run record forms.
        s.storage = new List<InventoryItemData>(256) { new InventoryItemData { id = 1, count = 1, pricePerUnit = 1 } };
        s.buildQueueItems = new List<BuildQueueData>(257) { new BuildQueueData { itemId = 9, completedTime = At(5) } };
        return d;
    }

    static object Strings()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        var m = Module(StationModuleTypes.CommandCenter, 1, null);
        m.components[0].title = "";
        m.components[0].description = null;
        m.components.Add(new ModuleComponentData { title = null, description = "", boxLocation = null });
        // The same string object in two members: the second is a reference to the first.
        string shared = "Shared title";
        m.components.Add(new ModuleComponentData { title = shared, description = shared, boxLocation = new float[0] });
        s.stationModules.Add(m);
        s.guests.Add(new Guest { name = "", departureTime = At(5) });
        s.guests.Add(new Guest { name = null, departureTime = At(6) });
        s.guests.Add(new Guest { name = "Zoë Ångström-Nakamura 中村 🚀", departureTime = At(7), isMale = false, imageIndex = 3 });
        // Longer than 127 bytes, so its length prefix takes two bytes.
        d.researchItems.Add(new ResearchItem { Title = new string('x', 200), Description = "Line one\nLine \"two\"\t\\", Index = 0 });
        d.researchItems.Add(new ResearchItem { Title = "", Description = null, Index = 1, position = new float[] { 1, 2 } });
        return d;
    }

    static Guest Guest(int i)
    {
        return new Guest
        {
            departureTime = At(60 + i * 17.5),
            mood = 0.5f + (i % 5) * 0.1f,
            name = "Guest " + i,
            isMale = i % 2 == 0,
            imageIndex = i % 12,
        };
    }

    static object Guests()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        for (int i = 0; i < 6; i++) s.guests.Add(Guest(i));
        s.guests[2].mood = -1.5f;
        return d;
    }

    static ShipData Ship(int id, ShipType type)
    {
        var sh = new ShipData(type);
        sh.components = null;
        sh.shipIndex = id;
        sh.homePos = new float[] { id * 1.5f, 0.25f, -id };
        sh.level = id % 4;
        sh.isLocked = false;
        return sh;
    }

    static object NullablesAbsent()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        d.firstExpeditionStarted = null;
        s.location = null;
        s.rotation = null;
        s.drydockQueueItem = null;
        s.stationModules.Add(new StationModuleData());
        s.shipList.Add(Ship(1, ShipType.CombatDrone));
        s.shipList[0].homePos = null;
        d.researchItems.Add(new ResearchItem { Title = "Shielding", Index = 0 });
        d.starSystems[0].jumpGates = null;
        s.guests = null;
        return d;
    }

    static object NullablesPresent()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        d.firstExpeditionStarted = true;
        s.drydockQueueItem = new BuildQueueData { itemId = 41, completedTime = At(240) };
        s.stationModules.Add(Module(StationModuleTypes.Drydock, 3, At(15)));
        var sh = Ship(1, ShipType.CombatDrone);
        sh.expeditionId = 0;
        sh.weapon0Type = 0;
        sh.weapon1Type = 1;
        sh.weapon2Type = 2;
        sh.weapon3Type = 1;
        sh.upgradeCompleteTime = At(33);
        sh.isAssigned = true;
        s.shipList.Add(sh);
        // The worker drone record is the first ShipData in the stream, so its class record declares
        // every nullable member by the value type's own name.
        var first = d.workerDroneData;
        first.expeditionId = 3;
        first.weapon0Type = 2;
        first.weapon1Type = 0;
        first.weapon2Type = 1;
        first.weapon3Type = 2;
        first.upgradeCompleteTime = At(90);
        d.researchItems.Add(new ResearchItem { Title = "Sentry", Index = 1, unlockTime = At(600), unlockTimeInMinutes = 600 });
        d.starSystems[0].jumpGates.Add(new JumpGateData { location = new float[] { 100, 0, 50 }, rotation = new float[] { 0, 0.7071068f, 0 } });
        return d;
    }

    static object Numbers()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        d.money = 1.7976931348623157e308;
        d.crystal = 0.1;
        d.musicVolume = 1.401298464324817e-45f;
        d.soundVolume = 3.4028234663852886e38f;
        d.weekCount = int.MaxValue;
        d.loggedDays = int.MinValue;
        d.dayOfWeek = -1;
        d.nextVideoTime = DateTime.MaxValue;
        d.lastLoggedDate = new DateTime(2024, 12, 31, 23, 59, 59, DateTimeKind.Utc);
        s.mineral = -0.0;
        s.gas = 5e-324;
        s.maxResource = 123456789.123456789;
        s.plutonium = -7;
        s.location = new float[] { -0.0f, 1e-38f, 16777217f };
        return d;
    }

    static object ConstructionEntry()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        s.constructionList.Add(new ConstructionItem { constructionType = ConstructionTypes.Ship, index = 4, completionTime = At(12) });
        return d;
    }

    public static SaveData LateGameGraph()
    {
        SpaceStationData s;
        var d = WithStation(out s);
        d.money = 9876543.25;
        d.crystal = 1234;
        d.nextExpeditionId = 103;
        d.nextShipId = 41;
        d.weekCount = 12;
        d.loggedDays = 4;
        d.dayOfWeek = 4;
        for (int i = 0; i < 7; i++) d.weeklyRewards.Add(new DailyReward(i % 6, 100 * (i + 1)) { awarded = i < 4 });
        for (int t = 0; t < 7; t++)
        {
            var m = Module((StationModuleTypes)t, 5 + t % 3, t == 3 ? (DateTime?)At(75) : null);
            for (int c = 1; c < 4; c++)
                m.components.Add(new ModuleComponentData
                {
                    attributeType = (StationAttribyteTypes)((t * 3 + c) % 19),
                    moduleType = (StationModuleTypes)t,
                    title = "Component " + t + "." + c,
                    description = "Raises " + (StationAttribyteTypes)((t * 3 + c) % 19),
                    level = c + t,
                    assignedWorkers = c % 3,
                    boxLocation = new float[] { c * 90f, t * -60f, 0f },
                });
            m.structuralIntegrity = 100 - t * 7.5f;
            s.stationModules.Add(m);
        }
        for (int i = 0; i < 30; i++) s.storage.Add(new InventoryItemData { id = i, count = i * 7 % 50, pricePerUnit = 10 + i });
        for (int i = 0; i < 5; i++) s.buildQueueItems.Add(new BuildQueueData { itemId = i * 3, completedTime = At(10 * (i + 1)) });
        s.drydockQueueItem = new BuildQueueData { itemId = 44, completedTime = At(300) };
        for (int i = 0; i < 40; i++)
        {
            var sh = Ship(i + 1, (ShipType)(4 + i % 4));
            sh.shipSize = (ShipSize)(i % 3);
            sh.surveyType = i % 2;
            sh.durability = 1 - (i % 10) * 0.05f;
            sh.isActive = i % 3 == 0;
            if (i % 5 == 0) { sh.expeditionId = i / 5; sh.isAssigned = true; }
            if (sh.shipType == ShipType.CombatDrone) { sh.weapon0Type = 0; sh.weapon1Type = i % 3; }
            if (i % 7 == 0) sh.upgradeCompleteTime = At(i);
            s.shipList.Add(sh);
        }
        for (int i = 0; i < 3; i++) s.currentExpeditions.Add(Expedition(200 + i, false));
        for (int i = 0; i < 100; i++) s.completedExpeditions.Add(Expedition(i, true));
        for (int i = 0; i < 200; i++) s.guests.Add(Guest(i));
        for (int i = 0; i < 3; i++)
            d.starSystems[0].jumpGates.Add(new JumpGateData { location = new float[] { 400 * i, 10, -300 }, rotation = new float[] { 0, 0.38268343f * i, 0 } });
        foreach (ShipData shared in new[] { d.workerDroneData, d.miningDroneData, d.combatDroneData, d.sentryData })
        {
            shared.level = 3;
            shared.isLocked = false;
            for (int c = 0; c < 5; c++)
                shared.components.Add(new ShipComponentData
                {
                    shipType = shared.shipType,
                    componentType = (ShipComponentType)c,
                    title = shared.shipType + " " + (ShipComponentType)c,
                    description = "Improves " + (ShipComponentType)c,
                    level = c,
                    boxLocation = new float[] { c * 80f, 0f },
                    isLocked = c > 3,
                });
        }
        for (int i = 0; i < 12; i++)
            d.researchItems.Add(new ResearchItem
            {
                Title = "Research " + i,
                Description = "Unlocks topic " + i,
                Category = i % 3,
                Index = i,
                IsUnlocked = i < 11,
                unlockTime = i == 11 ? (DateTime?)At(500) : null,
                position = new float[] { i % 4 * 150f, i / 4 * -120f },
                unlockTimeInMinutes = 30 * (i + 1),
            });
        return d;
    }

    static ExpeditionSaveData Expedition(int id, bool done)
    {
        var e = new ExpeditionSaveData
        {
            expeditionId = id % 12,
            id = id,
            coins = 50 * (id % 9),
            difficulty = id % 3,
            selectedPower = 10 + id % 40,
            completeTime = At(-id),
            isClaimed = done,
            isCompleted = done,
            isFailed = done && id % 11 == 0,
            resources = new List<com.Kelmora.Farholm.Scripts.Attributes.Attribute>(),
            items = new List<int>(),
            countList = new List<int>(),
        };
        e.resources.Add(new com.Kelmora.Farholm.Scripts.Attributes.Attribute { name = "Mineral", value = 100 + id, attribute = AttributeType.Mineral });
        e.resources.Add(new com.Kelmora.Farholm.Scripts.Attributes.Attribute { name = "Gas", value = 40.5f, attribute = AttributeType.Gas });
        e.items.Add(id % 40);
        e.countList.Add(1 + id % 3);
        return e;
    }

    static object LateGame() { return LateGameGraph(); }

    // The catalog file: one string holding the catalog's compact JSON, with a level bonus, a perk and
    // text outside ASCII to prove the string survives the trip unchanged.
    static object Catalog()
    {
        return "{\"ItemData\":["
            + Item(1, "Hull Plate", "Basic plating.", 0, 1, "[]")
            + "," + Item(2, "Ion Coil", "Coils for \"ion\" drives — tuned.", 2, 0,
                         "[{\"Level\":1,\"TypeId\":2,\"DetailId\":0,\"Delta\":0.15000000596046448}]")
            + "," + Item(3, "Ærospace Gel", "", 6, 3, "[]")
            + "]}";
    }

    static string Item(int id, string name, string description, int category, int level, string perks)
    {
        return "{\"ItemName\":\"" + name.Replace("\"", "\\\"") + "\",\"Description\":\"" + description.Replace("\"", "\\\"")
            + "\",\"Category\":" + category + ",\"Id\":" + id + ",\"ItemLevel\":" + level
            + ",\"MineralAmount\":" + (10 * id) + ",\"GasAmount\":5,\"OrganicAmount\":0,\"RadioactiveAmount\":0"
            + ",\"BlueprintCount\":1,\"SpecialtyItemId\":-1,\"SpecialtyItemCount\":0"
            + ",\"FabricationModuleLevelRequired\":1,\"DrydockLevelRequired\":0,\"HydroponicsLevelRequired\":0"
            + ",\"ProgressCount\":2,\"RequiredItemId\":-1,\"RequiredItemLevel\":0,\"NextLevelCount\":10"
            + ",\"BuildTimeInSeconds\":60,\"BuldTimeInSeconds\":54,\"PricePerUnit\":" + (20 + id)
            + ",\"Count\":" + id + ",\"IsRestricted\":false,\"IsFabricating\":false,\"IsUnlocked\":true"
            + ",\"IsDisplayed\":true,\"IsCraftable\":" + (id != 3 ? "true" : "false") + ",\"Perks\":" + perks + "}";
    }
}

static class Program
{
    static object Read(string path, RecordsBinder binder)
    {
        using (var f = File.OpenRead(path))
            return new BinaryFormatter { Binder = binder }.Deserialize(f);
    }

    static void Write(string path, object graph)
    {
        using (var f = File.Create(path))
            new BinaryFormatter().Serialize(f, graph);
    }

    static object Case(string name)
    {
        Func<object> build;
        if (!Cases.Table.TryGetValue(name, out build))
            throw new ArgumentException("unknown case '" + name + "'");
        return build();
    }

    static string Json(object node)
    {
        var sb = new StringBuilder();
        Dump.Write(sb, node);
        return sb.ToString();
    }

    static int Main(string[] args)
    {
        try
        {
            return Run(args);
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("nrbf-peer: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    static int Usage()
    {
        Console.Error.WriteLine("usage: nrbf-peer cases | write <case> <file> | rewrite <in> <out> | dump <file> | check <file> <case> | selftest | bench <iterations> [file]");
        return 2;
    }

    static int Run(string[] args)
    {
        if (args.Length == 0) return Usage();
        switch (args[0])
        {
            case "cases":
                foreach (string name in Cases.Table.Keys) Console.WriteLine(name);
                return 0;
            case "write":
                if (args.Length != 3) return Usage();
                Write(args[2], Case(args[1]));
                return 0;
            case "dump":
            {
                if (args.Length != 2) return Usage();
                var binder = new RecordsBinder();
                object root = Read(args[1], binder);
                var sb = new StringBuilder("{\"libraries\":[");
                bool first = true;
                foreach (string lib in binder.Libraries) { if (!first) sb.Append(','); first = false; sb.Append(Json(lib)); }
                sb.Append("],\"root\":");
                Dump.Write(sb, Dump.Tree(root));
                sb.Append("}\n");
                using (var stdout = Console.OpenStandardOutput())
                {
                    byte[] bytes = Encoding.ASCII.GetBytes(sb.ToString());
                    stdout.Write(bytes, 0, bytes.Length);
                }
                return 0;
            }
            case "rewrite":
                // Any file the records can hold, read and written again by the runtime: how a game's own
                // save becomes one the runtime wrote.
                if (args.Length != 3) return Usage();
                Write(args[2], Read(args[1], new RecordsBinder()));
                return 0;
            case "check":
            {
                if (args.Length != 3) return Usage();
                string diff = Dump.Difference(Dump.Tree(Case(args[2])), Dump.Tree(Read(args[1], new RecordsBinder())), "root");
                if (diff == null) return 0;
                Console.Error.WriteLine("nrbf-peer: " + args[1] + " differs from case " + args[2] + " (expected vs read) at " + diff);
                return 1;
            }
            case "selftest":
                return SelfTest();
            case "bench":
            {
                if (args.Length < 2 || args.Length > 3) return Usage();
                int n = int.Parse(args[1], CultureInfo.InvariantCulture);
                object graph = args.Length == 3 ? Read(args[2], new RecordsBinder()) : Cases.LateGameGraph();
                Bench(graph, n);
                return 0;
            }
            default:
                return Usage();
        }
    }

    // Every case through the runtime's own serialiser and back: proves the case table and the dump
    // before any game file is involved.
    static int SelfTest()
    {
        int failures = 0;
        foreach (var entry in Cases.Table)
        {
            object graph = entry.Value();
            var ms = new MemoryStream();
            new BinaryFormatter().Serialize(ms, graph);
            ms.Position = 0;
            var binder = new RecordsBinder();
            object back = new BinaryFormatter { Binder = binder }.Deserialize(ms);
            string diff = Dump.Difference(Dump.Tree(graph), Dump.Tree(back), "root");
            if (diff != null)
            {
                Console.Error.WriteLine(entry.Key + ": " + diff);
                failures++;
            }
            else
            {
                Console.WriteLine(entry.Key + ": " + ms.Length + " bytes");
            }
        }
        return failures == 0 ? 0 : 1;
    }

    static void Bench(object graph, int iterations)
    {
        var formatter = new BinaryFormatter { Binder = new RecordsBinder() };
        var ms = new MemoryStream();
        // Warm-up: the first calls pay for reflection caches and JIT.
        for (int i = 0; i < Math.Max(3, iterations / 10); i++)
        {
            ms.SetLength(0);
            formatter.Serialize(ms, graph);
            ms.Position = 0;
            formatter.Deserialize(ms);
        }
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++)
        {
            ms.SetLength(0);
            formatter.Serialize(ms, graph);
        }
        double serializeUs = watch.Elapsed.TotalMilliseconds * 1000.0 / iterations;
        long bytes = ms.Length;
        watch.Restart();
        for (int i = 0; i < iterations; i++)
        {
            ms.Position = 0;
            formatter.Deserialize(ms);
        }
        double deserializeUs = watch.Elapsed.TotalMilliseconds * 1000.0 / iterations;
        var inv = CultureInfo.InvariantCulture;
        Console.WriteLine("{\"bytes\":" + bytes.ToString(inv) + ",\"iterations\":" + iterations.ToString(inv)
            + ",\"serialize_us\":" + serializeUs.ToString("F1", inv) + ",\"deserialize_us\":" + deserializeUs.ToString("F1", inv) + "}");
    }
}
