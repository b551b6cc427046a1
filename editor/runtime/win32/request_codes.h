// The numbers of the requests that the program thread makes of the GUI thread.
#pragma once

#include <windows.h>

namespace quendra::runtime {

enum class GuiRequestCode : WPARAM {
  CreateMainWindow = 40961,
  CreateControl = 40962,
  PeekQueue = 40963,
  CreateLDialog = 40964,
  CreateTemplateDialog = 40965,
  TrackPopupMenu = 40966,
  DestroyWindow = 40967,
  FileDialog = 40968,
  CreateTabControl = 40969,
  PumpMessages = 40970,
  CallFunction = 40971,
  CreateDialogWindow = 40972,
  BrowseFolder = 40973,
  EditBox = 40974,
  ListBox = 40975,
  InputBox = 40976,
  Sleep = 40977,
  InputWaiting = 40978,
  FillList = 40979,
  CreateOwnDialog = 40980,
  EnterFastMode = 40981,
  LeaveFastMode = 40982,
  EnterFullLoop = 40983,
  LeaveFullLoop = 40984,
  CreateUpDown = 40985,
  CreateStatusBar = 40986,
  AddTooltip = 40987,
  CreateToolbar = 40988,
  AddAccelerator = 40989,
  RegisterMessage = 40990,
  IsRegisteredMessage = 40991,
  TakeRegisteredMessage = 40992,
  PresetResult = 40993,
  CreateImageList = 40994,
  CreateHtmlWindow = 40995,
  ColorDialog = 40996,
  CheckMenuItems = 40997,
  RemoveMenuItems = 40998,
  InsertMenuItems = 40999,
  EnableMenuCommands = 41000,
  SetStatusTexts = 41001,
  PlaceWindows = 41002,
  ShowWindowAt = 41003,
  PutWindowProcedure = 41004,
  CallFunctionCdecl = 41227,
};

}  // namespace quendra::runtime
