#include "recordbook/main_loop.h"

#include "recordbook/dispatch.h"
#include "recordbook/help_window.h"
#include "recordbook/menu_bar.h"
#include "recordbook/operation_screen.h"
#include "recordbook/start_up.h"

namespace blotbook::recordbook {
namespace {

MenuChoice show_menu(Session& session, MenuBar& menu_bar) {
  const MenuChoice choice = menu_bar.choose();
  session.working_year.changing = false;
  return choice;
}

// Every operation ends here: the screen cleared and the menu again. The working year's
// store was closed on the operation's way out, so the menu never has the year open.
MenuChoice return_to_menu(Session& session, MenuBar& menu_bar) {
  session.console.clear();
  application_colours(session.console);
  draw_menu_background(session.console);
  return show_menu(session, menu_bar);
}

}  // namespace

void run_main_loop(Session& session, screen::Toolkit& toolkit, std::string_view command_line) {
  menu::MenuEngine engine(toolkit, session.console);
  MenuBar menu_bar(engine, command_line, session.settings.colour_flag);
  engine.help = [&] { show_help(session, toolkit, menu_bar.mouse_enabled()); };
  MenuChoice choice = show_menu(session, menu_bar);
  // Only the first menu's operation starts on a cleared black-on-cyan screen.
  application_colours(session.console);
  session.console.clear();
  while (dispatch(session, choice)) choice = return_to_menu(session, menu_bar);
}

}  // namespace blotbook::recordbook
