// The save records exactly as the game's station file names and orders them. BinaryFormatter takes
// member names and order from these declarations, so field order here is the file's field order.
using System;
using System.Collections.Generic;

[Serializable] public enum StationModuleTypes { CommandCenter, DroneControl, Industry, PowerModule, AgricultureHub, Habitation, Drydock }

[Serializable]
public enum StationAttribyteTypes
{
    Communications, Power, Storage, Crafting, Commerce, Entertainment, Hotels, Restaurants, PowerRegulator,
    PowerEfficiency, RoboticController, Composter, LivestockPens, Scanning, SentryControl, Shielding, Armor,
    DataAnalysis, FleetControl
}

// Never created by the game; only its shape has to match.
[Serializable] public enum ConstructionTypes { Module, Ship }

[Serializable] public enum AttributeType { Mineral, Gas, Organic, Radioactive, Blueprint, Goldprint, Crystal, Money }

[Serializable] public enum DailyRewardIcon { Mineral, Gas, Organic, Radioactive, Coin, Crystal }

namespace com.Kelmora.Farholm.Scripts.Ships
{
    [Serializable]
    public enum ShipType { Freighter, Shuttle, Cruise, Resource, CombatDrone, MiningDrone, WorkerDrone, Sentry, Fighter, Frigate }

    [Serializable] public enum ShipSize { Light, Medium, Heavy }

    [Serializable]
    public enum ShipComponentType { Propulsion, Crafting, Scanning, MiningEfficiency, OreHold, WeaponImprovement, Armor, Shielding }

    [Serializable]
    public class ShipComponentData
    {
        public ShipType shipType;
        public ShipComponentType componentType;
        public string title;
        public string description;
        public int level;
        public float[] boxLocation;
        public bool isLocked = true;
    }

    [Serializable]
    public class ShipData
    {
        public float[] homePos;
        public float durability;
        public ShipSize shipSize;
        public ShipType shipType;
        public int level;
        public int surveyType;
        public int shipIndex;
        public int? expeditionId;
        public int? weapon0Type;
        public int? weapon1Type;
        public int? weapon2Type;
        public int? weapon3Type;
        public DateTime? upgradeCompleteTime;
        public bool isActive;
        public bool isLocked;
        public bool isAssigned;
        public List<ShipComponentData> components;

        public ShipData() { }

        public ShipData(ShipType type)
        {
            shipType = type;
            durability = 1;
            isLocked = true;
            isActive = false;
            components = new List<ShipComponentData>();
        }
    }
}

namespace com.Kelmora.Farholm.Scripts.StationComponents
{
    [Serializable]
    public class ModuleComponentData
    {
        public StationAttribyteTypes attributeType;
        public StationModuleTypes moduleType;
        public string title;
        public string description;
        public int level;
        public int moduleIndex;
        public int assignedWorkers;
        public float[] boxLocation;
        public bool isLocked;
    }

    [Serializable]
    public class ConstructionItem
    {
        public ConstructionTypes constructionType;
        public int index;
        public DateTime completionTime;
    }
}

namespace com.Kelmora.Farholm.Scripts.Welcome
{
    [Serializable]
    public class DailyReward
    {
        public DailyRewardIcon icon;
        public int index;
        public int amount;
        public bool awarded;

        public DailyReward() { }

        public DailyReward(int index, int amount)
        {
            icon = (DailyRewardIcon)index;
            this.index = index;
            this.amount = amount;
        }
    }
}

namespace com.Kelmora.Farholm.Scripts.Research
{
    [Serializable]
    public class ResearchItem
    {
        public string Title;
        public string Description;
        public int Category;
        public int Index;
        public bool IsUnlocked;
        public DateTime? unlockTime;
        public float[] position;
        public float unlockTimeInMinutes;
    }
}

namespace com.Kelmora.Farholm.Scripts.Attributes
{
    [Serializable]
    public class Attribute
    {
        public string name;
        public float value;
        public AttributeType attribute;
    }
}

namespace com.Kelmora.Farholm.Scripts.Expeditions
{
    [Serializable]
    public class ExpeditionSaveData
    {
        public int expeditionId;
        public int id;
        public int coins;
        public int difficulty;
        public int selectedPower;
        public DateTime completeTime;
        public bool isClaimed;
        public bool isCompleted;
        public bool isFailed;
        public List<com.Kelmora.Farholm.Scripts.Attributes.Attribute> resources;
        public List<int> items;
        public List<int> countList;
    }
}

namespace com.Kelmora.Farholm.Scripts.Plans
{
    [Serializable]
    public class BuildQueueData
    {
        public int itemId;
        public DateTime completedTime;
    }

    [Serializable]
    public class InventoryItemData
    {
        public int id;
        public int count;
        public int pricePerUnit;
    }
}

namespace com.Kelmora.Farholm.Scripts.Personnel
{
    // Public, so the serialiser writes the inherited members under their plain names after Guest's own.
    [Serializable]
    public class Person
    {
        public string name;
        public bool isMale;
        public int imageIndex;
    }

    [Serializable]
    public class Guest : Person
    {
        public DateTime departureTime;
        public float mood;
    }
}

namespace com.Kelmora.Farholm.Scripts
{
    using com.Kelmora.Farholm.Scripts.Expeditions;
    using com.Kelmora.Farholm.Scripts.Personnel;
    using com.Kelmora.Farholm.Scripts.Plans;
    using com.Kelmora.Farholm.Scripts.Ships;
    using com.Kelmora.Farholm.Scripts.StationComponents;

    [Serializable]
    public class StationModuleData
    {
        public int moduleLevel;
        public float[] topLocation;
        public float[] bottomLocation;
        public float[] position;
        public float[] rotation;
        public int moduleType;
        public float buildTimeRemaining;
        public float structuralIntegrity;
        public DateTime? upgradeCompleteTime;
        public List<ModuleComponentData> components;
        public bool isLocked;

        public StationModuleData() { isLocked = true; structuralIntegrity = 100; }

        public StationModuleData(StationModuleTypes type) : this()
        {
            moduleType = (int)type;
            components = new List<ModuleComponentData>();
        }
    }

    [Serializable]
    public class JumpGateData
    {
        public float[] location;
        public float[] rotation;
    }

    [Serializable]
    public class SpaceStationData
    {
        public double mineral;
        public double gas;
        public double organic;
        public double radioactive;
        public double maxResource = 10000;
        public int maxInventory;
        public int argon;
        public int xenon;
        public int radon;
        public int aluminum;
        public int copper;
        public int silver;
        public int gold;
        public int platinum;
        public int titanium;
        public int palladium;
        public int plutonium;
        public int blueprints;
        public int goldprints;
        public float[] location = new float[3];
        public float[] rotation = new float[3];
        public List<StationModuleData> stationModules = new List<StationModuleData>();
        public List<InventoryItemData> storage = new List<InventoryItemData>();
        public List<BuildQueueData> buildQueueItems = new List<BuildQueueData>();
        public BuildQueueData drydockQueueItem;
        public List<ShipData> shipList = new List<ShipData>();
        public List<ConstructionItem> constructionList = new List<ConstructionItem>();
        public List<ExpeditionSaveData> currentExpeditions = new List<ExpeditionSaveData>();
        public List<ExpeditionSaveData> completedExpeditions = new List<ExpeditionSaveData>();
        public List<Guest> guests = new List<Guest>();
    }
}

namespace com.Kelmora.Farholm.Scripts.Saves
{
    using com.Kelmora.Farholm.Scripts.Research;
    using com.Kelmora.Farholm.Scripts.Ships;
    using com.Kelmora.Farholm.Scripts.Welcome;

    [Serializable]
    public class StarSystem
    {
        public SpaceStationData spaceStation;
        public List<JumpGateData> jumpGates;
        public int starIndex;
    }

    [Serializable]
    public class SaveData
    {
        public double money = 100;
        public double crystal;
        public float musicVolume = 0.7f;
        public float soundVolume = 0.7f;
        public bool isMusicMuted;
        public bool isSoundMuted;
        public bool? firstExpeditionStarted = false;
        public List<DailyReward> weeklyRewards = new List<DailyReward>();
        public int weekCount;
        public int loggedDays;
        public int dayOfWeek;
        public int nextExpeditionId;
        public int nextShipId;
        public DateTime saveTime = DateTime.Now;
        public DateTime lastLoggedDate;
        public DateTime nextVideoTime;
        public int systemIndex;
        public List<StarSystem> starSystems = new List<StarSystem>();
        public bool droneTutorial = true;
        public bool mainTutorial = true;
        public bool tradeStartTutorial = true;
        public bool tradePanelTutorial = true;
        public bool constructionTutorial = true;
        public bool mapTutorial = true;
        public bool craftingTutorial = true;
        public bool expeditionButtonTutorial = true;
        public bool expeditionTutorial = true;
        public bool sentryTutorial = true;
        public ShipData workerDroneData = new ShipData(ShipType.WorkerDrone);
        public ShipData miningDroneData = new ShipData(ShipType.MiningDrone);
        public ShipData combatDroneData = new ShipData(ShipType.CombatDrone);
        public ShipData sentryData = new ShipData(ShipType.Sentry);
        public List<ResearchItem> researchItems = new List<ResearchItem>();
    }
}
