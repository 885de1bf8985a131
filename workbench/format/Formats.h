// The host's number, date, time and string formats. All texts are Mac Roman.
#pragma once
