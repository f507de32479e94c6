-- BLOTBOOK's department database: every officer's cases in one table, each officer on his
-- own rows, a supervisor reading all, every change kept. The administrator applies it as
-- the owner of the tables (psql -f department.sql); applying it again changes nothing.
-- An officer's login role is made IN ROLE blotbook_officer, a supervisor's IN ROLE
-- blotbook_supervisor; neither may be a superuser or own the tables, since those pass
-- through row-level security.

-- "Already exists, skipping" is no news to the administrator.
SET client_min_messages = warning;

DO $$
DECLARE
  group_role name;
BEGIN
  -- Made by another database's schema at the same moment, the role fails with either error.
  FOREACH group_role IN ARRAY ARRAY['blotbook_officer', 'blotbook_supervisor'] LOOP
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = group_role) THEN
      BEGIN
        EXECUTE format('CREATE ROLE %I NOLOGIN', group_role);
      EXCEPTION WHEN duplicate_object OR unique_violation THEN
        NULL;
      END;
    END IF;
  END LOOP;
END $$;

-- The schema's version, which the program checks before it reads a year.
CREATE TABLE IF NOT EXISTS blotbook_schema (version integer NOT NULL);
INSERT INTO blotbook_schema (version) SELECT 1 WHERE NOT EXISTS (SELECT FROM blotbook_schema);

-- blotexport's columns after the officer's login role; record_number keeps the record's
-- own number (its two trailing bytes, when not blanks, in the multiples of 65536 above it).
CREATE TABLE IF NOT EXISTS cases (
  officer text NOT NULL DEFAULT current_user,
  year integer NOT NULL,
  entry integer NOT NULL,
  status text NOT NULL,
  case_number text NOT NULL,
  name text NOT NULL,
  date_of_birth text NOT NULL,
  sex text NOT NULL,
  race text NOT NULL,
  street text NOT NULL,
  city text NOT NULL,
  state text NOT NULL,
  zip text NOT NULL,
  offense text NOT NULL,
  arrest_date text NOT NULL,
  remarks_1 text NOT NULL,
  remarks_2 text NOT NULL,
  adjudication text NOT NULL,
  date_of_birth_iso date,
  arrest_date_iso date,
  record_number bigint NOT NULL,
  PRIMARY KEY (officer, year, entry)
);
CREATE INDEX IF NOT EXISTS cases_name ON cases (name);
CREATE INDEX IF NOT EXISTS cases_case_number ON cases (case_number);
CREATE INDEX IF NOT EXISTS cases_arrest_date ON cases (arrest_date_iso);

-- Each row as it was before an update, who changed it and when.
CREATE TABLE IF NOT EXISTS case_history (
  LIKE cases,
  changed_by text NOT NULL,
  changed_at timestamptz NOT NULL
);
CREATE INDEX IF NOT EXISTS case_history_case ON case_history (officer, year, entry);

-- Runs as the owner, who alone may write the history; a trigger function cannot be called
-- by itself, and session_user is the login role that made the change.
CREATE OR REPLACE FUNCTION keep_case_history() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  EXECUTE format('INSERT INTO %I.case_history SELECT ($1).*, $2, $3', TG_TABLE_SCHEMA)
    USING OLD, session_user::text, now();
  RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION keep_case_history() FROM PUBLIC;
CREATE OR REPLACE TRIGGER cases_history AFTER UPDATE ON cases
  FOR EACH ROW EXECUTE FUNCTION keep_case_history();

-- No one but the owner deletes or truncates: a deleted case is status N, as in the file.
REVOKE ALL ON blotbook_schema, cases, case_history FROM PUBLIC;
GRANT SELECT ON blotbook_schema TO blotbook_officer, blotbook_supervisor;
GRANT SELECT, INSERT, UPDATE ON cases TO blotbook_officer;
GRANT SELECT ON cases, case_history TO blotbook_officer, blotbook_supervisor;

ALTER TABLE cases ENABLE ROW LEVEL SECURITY;
ALTER TABLE case_history ENABLE ROW LEVEL SECURITY;
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_policies WHERE tablename = 'cases'
                 AND policyname = 'officer_own_cases') THEN
    CREATE POLICY officer_own_cases ON cases TO blotbook_officer
      USING (officer = current_user) WITH CHECK (officer = current_user);
  END IF;
  IF NOT EXISTS (SELECT FROM pg_policies WHERE tablename = 'cases'
                 AND policyname = 'supervisor_reads_cases') THEN
    CREATE POLICY supervisor_reads_cases ON cases FOR SELECT TO blotbook_supervisor USING (true);
  END IF;
  IF NOT EXISTS (SELECT FROM pg_policies WHERE tablename = 'case_history'
                 AND policyname = 'officer_own_history') THEN
    CREATE POLICY officer_own_history ON case_history FOR SELECT TO blotbook_officer
      USING (officer = current_user);
  END IF;
  IF NOT EXISTS (SELECT FROM pg_policies WHERE tablename = 'case_history'
                 AND policyname = 'supervisor_reads_history') THEN
    CREATE POLICY supervisor_reads_history ON case_history FOR SELECT TO blotbook_supervisor
      USING (true);
  END IF;
END $$;
