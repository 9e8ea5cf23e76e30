// Image indexes of the three icon strips in datas/. The order is the order
// of the drawing lists in tools/make_icons.py; a test checks the counts.
#pragma once

namespace osk::ui {

// icon_a.bmp: tool buttons.
enum IconA : int {
    kIconOpen,
    kIconSave,
    kIconLive,
    kIconLiveUpdate,
    kIconOptions,
    kIconLogIndex,
    kIconClipboard,
    kIconCurveHp,
    kIconCurveDps,
    kIconCurveHps,
    kIconRelative,
    kIconLineOnBg,
    kIconOverview, // 12: detail mode 0
    kIconMarks,
    kIconStatsWidget,
    kIconHideEvents,
    kIconFilterInArray,
    kIconRaidDpsOut,
    kIconRaidDpsIn,
    kIconRaidHpsOut,
    kIconRaidEffHpsOut,
    kIconFocusBoth,
    kIconAbsorb,
    kIconClearSelection,
    kIconResetFilter,
    kIconResetFocus,
    kIconPrevious,
    kIconNext,
    kIconZoomIn,
    kIconZoomOut,
    kIconStatsFilter,
    kIconStatsUnitRef,
    kIconAssignAff,
    kIconMergeAbsorb,
    kIconNoEnemyHeal,
    kIconNoFriendDamage,
    kIconActiveDps,
    kIconLaunchStat,
    kIconColumnFit,
    kIconListSelection,
    kIconAutoRefresh,
    kIconDetail1, // 41..44: detail modes 1 to 4
    kIconDetail2,
    kIconDetail3,
    kIconDetail4,
    kIconSecurity,
    kIconFocusSourceDest, // 46..48: focus types 0 to 2
    kIconFocusSource,
    kIconFocusDest,
    kIconListRefresh,
    kIconCompare,
    kIconChat,
    kIconTranscriptor,
    kIconExit,
    kIconACount
};
static_assert(kIconOverview == 12 && kIconDetail1 == 41 && kIconFocusSourceDest == 46,
              "detail-mode and focus-type images sit at fixed indexes");

// icon_b.bmp: trees, lists and tab pages.
enum IconB : int {
    kIconPlayer,
    kIconPet,
    kIconNpc,
    kIconObject,
    kIconGroup,
    kIconBoss,
    kIconKill,
    kIconWipe,
    kIconSpell,
    kIconEventKind,
    kIconTag,
    kIconFilter,
    kIconChatLine,
    kIconError,
    kIconHome,
    kIconGraphic,
    kIconEventList,
    kIconStats,
    kIconDispel,
    kIconLogStats,
    kIconCompareTab,
    kIconWarning,
    kIconWatch,
    kIconBlacklist,
    kIconBCount
};

// ico32.bmp: the unit image list and the graph's small marks. The raid
// target marks 1 to 8 first (mark n is index n - 1), then the roles (role r
// is kIconTank + r - 1). graph/GraphIcons.h cuts the same cells.
enum Ico32 : int {
    kIconRaidMark1, // star
    kIconTank = kIconRaidMark1 + 8,
    kIconHealer,
    kIconDamage,
    kIco32Count
};
static_assert(kIconTank == 8 && kIco32Count == 11, "raid marks in cells 0-7, roles in 8-10");

} // namespace osk::ui
