#include "editor/control/core/keywords.h"

namespace quendra::editor {
namespace {

// Each list is sent exactly as it stands here: in this order, one blank between two words, a duplicate
// and three mixed-case words included. The lexer copes with all of that itself.

// List 0, 41 words: structure words: blocks, loops, selections, procedures, classes and structures, waits,
// inline assembler.
constexpr char kList0[] =
    "asmstart asmend asminclude break case casenot caseof continue class def else elseif "
    "endif end endselect endproc endwhile endwith errorproc getmessage if ifnot otherwise "
    "proc progend rem repeat select struct subclassproc subproc until waitend waitinput "
    "waitkey waitmouse waitscan while whilenot whileloop with";

// List 1, 175 words: statement keywords (commands).
constexpr char kList1[] =
    "addfiles addfonts addhotkey addstring addwindows append appendmenu appendmenubar arc "
    "assign beep blockwrite byte char checkmenu chdir chord clear clearclip clearlist "
    "cliploadbmp close cls color copy copybmp copybmptomem copypic copysizedbmp copysizedpic "
    "createmenu ddelink ddeexecute ddeterminate debugout dec declare deleteobject dim dim! "
    "dim$ dim% dim& dispose drawicon drawpic drawsizedpic drawtext ellipse enablemenu "
    "enablewindow endpaint endprint endsub erase error execute exitwindows float fill font "
    "freedll inc input input# insertmenu killtimer let line lineto listboxitem$ list! list$ "
    "list% list& locate logout long mat mcls mcopybmp mcopysizedbmp mloadbmp mkdir moveto "
    "music nextpage openrw outp outpb parameters password pie play playmetafile playsound "
    "popup print print# putbyte putchar putclip putlong putword randomize readtext rectangle "
    "removemenu rename repaint reset return rewrite rmdir roundrect run savebmp "
    "savebmptoclip savepic screen screencopy seek separator setcheck setclosemsg "
    "setdialogfont setenv setfattr setfont setmenuitem setpixel setscrollrange setscrollpos "
    "setsize setstyle settext settimer setwindowpos setwinproc shell showcursor showmax "
    "showmin shownormal sleep sound sqldone sqlexec startpaint startprint string stringw "
    "subclass subpopup tbox textcolor traceon traceoff trackmenu usebrush usecursor "
    "useextcursor useextmenu usefont useicon usepen usermessages var wincopy window "
    "windowstyle windowtitle winhelp word writeini";

// List 2, 226 words: built-in functions.
constexpr char kList2[] =
    ".super abs addr addstring ansitooem$ arctan assign between bin$ blockread byte call "
    "char$ choosecolor choosedir$ chr$ classof clicked closecom closemetafile comerror "
    "control cos cot create ctod$ date$ db decode64 del$ deletestring destroywindow "
    "direxists diskfree disksize double downloadfile dtoc$ editbox encode64 eof explode exp "
    "external extstring$ float fileexists filename$ filesearch$ filestatus$ filepos filesize "
    "findfirst$ findnext$ findwindow format$ ftp get getactivetab getactivewindow getbvalue "
    "getbyte getchar$ getcheck getclip$ getcount getcursel getdir$ getenv$ getexitcode "
    "getfattr getfdate$ getfilesize getfocus getftime$ getgvalue gethandle getkey$ getline$ "
    "getlinecount getlong getpixel getrvalue getselcount getscrollpos getstate getstring$ "
    "getstyle gettext$ getword height hex$ hiword htmlwin iconcount if indexof inkey$ inp "
    "inpb input$ ins$ insertstring inserttab instr intersect int imagelist importdll "
    "importfunc iskey isusermessage itemid joy keyin left$ len lg linked list! list$ list% "
    "list& listbox$ listboxitem$ ln loadfile$ loadpic loadsizedpic long longname$ lower$ "
    "loword makelong match$ mcisend$ mempos menuitem messagebox mid$ mkstr$ mouse "
    "movearrtolist movehandletolist movelisttoarr movelisttohandle movelisttomem "
    "movelisttostr$ movestrtolist nearly new newmetafile not oct$ oemtoansi$ opencom ord ogl "
    "par$ pi postmessage procaddr ptype$ pwd$ range readcom$ readini$ rgb right$ rnd round "
    "rtf savefile$ scankey scrn selectstring sendkey sendmessage sendstring set "
    "setactivewindow setbit setcom setcomext setcomtimeouts setfocus setuanswer shellexec "
    "shortname$ showwindow smtp sin single sizeof space$ sqlinit sqr sqrt str$ string$ "
    "stringw$ subclassmessage substr$ tab tabchanged tan testbit time$ tmouse toolbar "
    "translate$ trackmenu trayicon treeview trim$ typeof upper$ usedll val width winerror$ "
    "winexec winexecwait word writecom xor";

// List 3, 112 words: system variables with the prefixes %, & and !.
constexpr char kList3[] =
    "!input %bitspixel %bmpb %bmpx %bmpy %button &bytesread %childmessage %csrlin %cycaption "
    "%cymenu %dbdeleted %dbeof %dbfcount %dbfdecs %dbflen %dbfnumber %dbheader %dbmemo "
    "%dbrecsize %dbversion %ddewin %desktop %dlgproc %dlgwproc %dos16 %dos32 %errline "
    "%errnumber %error %errorlevel %font %ftpconnected %ftpstatus %getcount %getcursel "
    "%getfocus %getinputstate %hdc %hdc2 %hinstance &hmenu %hwnd %input &index %ioresult "
    "%itemid %key %lastmessage %lfn %linux %loading %matchlen %matchpos %maxx %maxy "
    "%mcierror %menuitem %message %mfx %mfy %mousekey %mousepressed %mousex %mousey %mwnd "
    "%notifycode %os2 %parcount %pcount %peekmessage %pos %printing %progend %scankey "
    "%umessage %win16 %win32 %winbottom %winerror %windowstyle %winleft %winright %wintop "
    "%winver %wmnotify %wmpaint %wmtimer &bmpcol &dbreccount &dbrecno &gettickcount &input "
    "&lastfocus &loop &lparam %smessage &pid &memdc &notifywnd &pdc &scproc &sqlcount "
    "&sqldbc &slparam &swnd &swparam &ulparam &uwparam &winproc &windproc &wparam";

// List 4, 23 words: system variables with the prefix $.
constexpr char kList4[] =
    "$appdatadir $dbfname $dbftype $dblupdate $dblupdate4 $download $dosver $drive "
    "$ftpstatus $errfile $errstr $getinput $gettext $input $match $torvver $progdir $sqlenv "
    "$sqlerror $syspath $tempdir $winpath $winver";

// List 5, 417 words: x86 assembler: mnemonics, directives, type names, macro words.
constexpr char kList5[] =
    "aaa aad aam aas adc add and arpl bound bsf bsr bswap bt btc btr bts call cbw cdq clc "
    "cld cli clts cmc cmova cmovb cmovc cmove cmovg cmovl cmovo cmovp cmovs cmovz cmovna "
    "cmovnb cmovnc cmovne cmovng cmovnl cmovno cmovnp cmovns cmovnz cmovae cmovbe cmovge "
    "cmovle cmovpe cmovpo cmovnae cmovnbe cmovnge cmovnle cmp cmpsb cmpsd cmpsw cmpxchg "
    "cmpxchg8B cpuid cwd cwde daa das dec div enter hlt idiv imul in inc insb insd insw int "
    "int03 int3 into invd invlpg iret iretd iretw ja jb jc je jg jl jo jp js jz jna jnb jnc "
    "jne jng jnl jno jnp jns jnz jae jbe jge jle jpe jpo jnae jnbe jnge jnle jcxz jecxz jmp "
    "lahf lar lds lea leave les lfs lgdt lgs lidt lldt lmsw lock lodsb lodsd lodsw loop "
    "loope loopne loopnz loopz lsl lss ltr mov movsb movsd movsw movsx movzx mul neg nop not "
    "or out outsb outsd outsw pop popa popad popaw popf popfd popfw push pusha pushad pushaw "
    "pushf pushfd pushfw rcl rcr rdmsr rdpmc rdtsc rep repe repne repnz repz ret retf retn "
    "rol ror sahf sal sar sbb scasb scasd scasw seta setb setc sete setg setl seto setp sets "
    "setz setna setnb setnc setne setng setnl setno setnp setns setnz setae setbe setge "
    "setle setpe setpo setnae setnbe setnge setnle sgdt shl shld shr shrd sidt sldt smint "
    "smintold smsw stc std sti stosb stosd stosw str sub syscall sysenter sysexit sysret "
    "test verr verw wait wbinvd wrmsr xadd xchg xlatb xor .186 .286 .386 .486 .586 .686 "
    ".8086 .8087 .alpha .break .code .const .continue .cref .data .data? .dosseg .else "
    ".endif .endw .err .err2 .errb .errdef .errdif .errdifi .erre .erridn .erridni .errnb "
    ".errndef .errnz .exit .if .k3d .lall .lfcond .list .listall .listif .listmacro "
    ".listmacroall .mmx .model .no87 .nocref .nolist .nolistmacro .radix .repeat .sall .seq "
    ".sfcond .stack .startup .tfcond .type .until .untilcxz .while .xall .xcref .xlist .xmm "
    "__FILE__ __LINE__ abs alias align assume bits byte byte catstr class code comm comment "
    "common data db dd df dosseg dq dt dw dword echo else elseif elseif2 end endif endm endp "
    "ends equ even exitm extern externdef extrn for forc fword goto group if if2 ifb ifdef "
    "ifdif ifdifi ife ifidn ifidni ifndef include includelib instr invoke irp irpc label "
    "macro name option org %out oword page popcontext proc proto public purge pushcontext "
    "qword real4 real8 real10 record repeat rept sbyte sdword segment sizestr struc struct "
    "substr subtitle subttl sword tbyte textequ title typedef union while word";

// List 6, 93 words: prefix forms, operator words and further commands and functions.
constexpr char kList6[] =
    "!( %( &( $( add$ add addchoice and( charset closerw createwindow createtext createedit "
    "createmultiedit createdialog createextdialog createvscroll createhscroll "
    "createchoicebox createsortedlistbox createlistbox createicon creategroupbox "
    "createbutton createdefbutton createcheckbox createradiobutton createfont dbappendblank "
    "dbbrowse dbclose dbcreate dbcreateindex dbdelete dbedit dbfind dbget$ dbgetfield "
    "dbgetmemo dbgo dbindex dbopen dbpack dbput dbputfield dbputmemo dbputrec dbseek "
    "dbsetmemowidth dbundelete dbuse decimals deletechoice div div& drawextbmp drawexticon "
    "drawlibicon drawprogicon drawsizedextbmp drawsysicon equ equ$ filemode goto gosub gt "
    "gt$ %lfn loadbmp loadsizedbmp lt lt$ mod( movelisttochoice movelisttoedit "
    "movelisttolist mul neq neq$ numwidth or( orientation pow setautopaint seterrorlevel "
    "setlfn settruecolor sqlsetnull sqlsetdel strwidth sub wend";

// List 7, 2 words: two further commands.
constexpr char kList7[] = "setlfn getusage";

}  // namespace

const std::array<std::string_view, kKeywordListCount> kKeywordLists = {kList0, kList1, kList2, kList3,
                                                                       kList4, kList5, kList6, kList7};

}  // namespace quendra::editor
